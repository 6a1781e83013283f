/*
 * Converts the companies chosen from a list one after another, recording for each whether it was
 * converted, and closes the ConversionRun with a single summary message.
 */
#include "frame/company_list_run.h"

#include "store/text_encoding.h"

namespace xfer {

namespace {

// Names a company for the closing message: its source code, then the Tabulon code in parentheses
// only when it differs, then the name turned to UTF-8. Company 00 sent to 99 reads "00 (en 99)
// Name".
std::string Named(const ListedCompany& company, std::string_view tabulon_code = {}) {
  std::string text = company.code;
  if (!tabulon_code.empty() && tabulon_code != company.code) {
    text += " (en " + std::string(tabulon_code) + ")";
  }
  return text + " " + Cp1252ToUtf8(company.name);
}

}  // namespace

RunOutcome ConvertListedCompanies(StoreContext& context,
                                  const std::vector<ListedCompany>& companies,
                                  const ConvertListedCompany& convert) {
  ConversionRun run(context);
  if (companies.empty()) return run.CloseEmpty("Elegir empresas a convertir");
  std::vector<std::string> keys;
  for (const ListedCompany& company : companies) keys.push_back(company.code);
  // The source codes become the planned keys, so a stop during a conversion can name the companies
  // that were not tried.
  run.Planned(keys);
  std::string converted;
  std::string not_converted;
  for (const ListedCompany& company : companies) {
    // A failure does not end the loop. After a success, context.company_code is read as that
    // company's convert call left it.
    const auto failure = convert(company, run);
    if (failure) {
      not_converted += "\n  " + Named(company) + ": " + *failure;
    } else {
      converted += "\n  " + Named(company, context.company_code);
    }
  }
  // One company that was not converted marks the whole run for review, even when the others were
  // converted.
  if (!not_converted.empty()) run.NeedsReview();
  const std::string not_converted_lines =
      not_converted.empty() ? "" : "\nEmpresas no convertidas:" + not_converted;
  if (converted.empty()) {
    return run.CloseEmpty("No se ha convertido ninguna empresa" + not_converted_lines);
  }
  return run.Close("Proceso finalizado",
                   {"Empresas convertidas:" + converted + not_converted_lines});
}

std::string CodeZeroTo99(UserPort& port, std::string_view program) {
  port.ShowMessage(std::string(program) +
                       " no admite el numero de empresa 00, por lo tanto el traspaso se hará al "
                       "numero 99",
                   "", Icon::kInformation, Buttons::kOk);
  return "99";
}

}  // namespace xfer
