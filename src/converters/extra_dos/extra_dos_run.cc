/*
 * Lists the companies of an Extra Software folder and converts the one the user picks into a
 * Tabulon company. The Tabulon code and the year are resolved from the request, the company file
 * or a default, and each is checked before anything is written. Once the code is confirmed, the
 * header, chart, journal, VAT register and fixed assets are written in that order inside one
 * guarded step.
 */
#include "converters/extra_dos/extra_dos_run.h"

#include "converters/extra_dos/extra_dos_companies.h"
#include "converters/extra_dos/extra_dos_passes.h"
#include "frame/conversion_run.h"
#include "frame/source_companies.h"
#include "store/company.h"
#include "store/company_build.h"
#include "store/header_record.h"
#include "store/text_encoding.h"

namespace xfer::extra_dos {

namespace {

constexpr std::string_view kChooseCompany = "Elegir empresa a convertir";
constexpr std::string_view kDefaultYear = "96";

bool TwoDigits(std::string_view text) {
  return text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
}

}  // namespace

std::vector<std::string> ExtraDosListRows(const std::filesystem::path& folder) {
  const ExtraDosCompanyList list = ListEmpresas(folder);
  // Any listing message is returned as the only row, whatever companies were found.
  if (!list.message.empty()) return {list.message};
  std::vector<std::string> rows;
  for (const ExtraDosCompany& company : list.companies) rows.push_back(Cp1252ToUtf8(company.entry));
  return rows;
}

RunOutcome RunExtraDos(StoreContext& ctx, const ExtraDosRequest& request) {
  const ExtraDosCompanyList list = ListEmpresas(request.folder);
  // Only the invalid-folder message is shown here. The run goes on, and with no companies it
  // closes empty below.
  if (list.message == kFolderNotValid) {
    ctx.port.ShowMessage(kFolderNotValid, "", Icon::kCritical, Buttons::kOk);
  }
  std::vector<std::string> rows;
  for (const ExtraDosCompany& company : list.companies) rows.push_back(Cp1252ToUtf8(company.entry));
  // With no rows, Choose is never called and the run closes empty.
  const std::vector<int> chosen =
      rows.empty() ? std::vector<int>{} : ctx.port.Choose(kCompanyListTitle, rows, false);
  ConversionRun run(ctx);
  // Only the first chosen index is used; a negative or out-of-range index counts as no choice.
  if (chosen.empty() || chosen.front() < 0 || chosen.front() >= static_cast<int>(rows.size())) {
    return run.CloseEmpty(kChooseCompany);
  }
  const ExtraDosCompany& company = list.companies[static_cast<std::size_t>(chosen.front())];

  const std::string code_text = request.code.empty() ? company.number : request.code;
  const std::string code = TabulonCompanyCode(code_text);
  if (code.empty()) {
    return run.CloseEmpty("El número de empresa Tabulon debe tener una o dos cifras: " + code_text);
  }
  // A code that comes out as "99" without being typed as "99" gets an information message, and the
  // run continues with "99".
  if (code == "99" && code_text != "99") {  // "00" or "0"
    ctx.port.ShowMessage(kCode00Message, "", Icon::kInformation, Buttons::kOk);
  }
  // The request's year wins, then the company file's year if it is two digits, then "96". A typed
  // year is still checked on the next line, so "1996" stops the run.
  const std::string year = !request.year.empty()     ? request.year
                           : TwoDigits(company.year) ? company.year
                                                     : std::string(kDefaultYear);
  if (!TwoDigits(year)) return run.CloseEmpty("El año debe tener dos cifras: " + year);

  ctx.company_code = code;
  run.Planned({company.number});
  if (!run.ConfirmCodes({code})) return run.outcome();
  const ExtraDosFiles files{request.folder, company.number};
  // A blank name becomes, for example, "Extra Software 01".
  const std::string name = company.name.empty() ? "Extra Software " + company.number : company.name;
  CompanyBuild build(ctx, code, HeaderBase(ctx, name));
  run.Started({company.number, code, build.header_file(), request.folder.string()});
  run.Guarded([&] {
    // The header gets first month 1 and the resolved year before any pass writes. The passes then
    // run in this order, and Finish comes after all four.
    build.WriteHeader([&](HeaderRecord& header) {
      header.SetFirstMonth(1);
      header.SetText(HeaderField::kFiscalYear, year);
    });
    DoPlanContable(build, files);
    DoDiario(build, files);
    DoRegistroIva(build, files);
    DoAmort(build, files);
    build.Finish("Recalculo");
    run.Finished(build);
  });
  return run.Close("Proceso finalizado");
}

}  // namespace xfer::extra_dos
