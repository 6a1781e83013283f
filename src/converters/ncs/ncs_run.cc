/*
 * Converts one NCS Director company chosen from a folder. RunNcs lists the extensions of the
 * folder's "AHDC5." files and asks the user to choose one. It derives codes N and N+1 and the
 * second year, and rejects any bad value before anything is written. Only then does it build
 * company N and, when the journal has second-year lines, company N+1. Inside run.Guarded the
 * passes run in a fixed order: chart, journal, then VAT register, because the chart's titles feed
 * the register. Each company is finished only after all three passes.
 */
#include "converters/ncs/ncs_run.h"

#include <optional>

#include "converters/ncs/ncs_passes.h"
#include "frame/conversion_run.h"
#include "frame/source_companies.h"
#include "frame/source_values.h"
#include "store/codecs.h"
#include "store/company.h"
#include "store/company_build.h"
#include "store/header_record.h"

namespace xfer::ncs {

namespace {

constexpr std::string_view kChooseCompany = "Elegir empresa a convertir";

bool TwoDigits(std::string_view text) {
  return text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
}

// The extensions of the companies of `folder`: the last three characters of each "AHDC5." file.
std::vector<std::string> Extensions(const CompanyFileListing& listing) {
  std::vector<std::string> extensions;
  for (const std::string& name : listing.names) {
    // Names shorter than three characters are kept whole.
    extensions.push_back(name.size() >= 3 ? name.substr(name.size() - 3) : name);
  }
  return extensions;
}

// The header of either company: today's month, its year, levels "1234" and account length "8".
void WriteNcsHeader(CompanyBuild& company, std::string_view year) {
  company.WriteHeader([&](HeaderRecord& header) {
    // The first month comes from today's date, not from the source files.
    header.SetFirstMonth(Today().month);
    header.SetText(HeaderField::kFiscalYear, year);
    header.SetText(HeaderField::kLevelLengths, "1234");
    header.SetText(HeaderField::kAccountLength, "8");
  });
}

}  // namespace

std::vector<std::string> NcsListRows(const std::filesystem::path& folder) {
  const CompanyFileListing listing = FilesStartingWith(folder, "AHDC5.");
  // A listing message replaces the rows, so the list shows it as its single row.
  if (!listing.message.empty()) return {listing.message};
  return Extensions(listing);
}

RunOutcome RunNcs(StoreContext& ctx, const NcsRequest& request) {
  const CompanyFileListing listing = FilesStartingWith(request.folder, "AHDC5.");
  // Only an invalid folder shows a dialog; any other empty listing reaches the chooser check below
  // and closes with kChooseCompany.
  if (listing.message == kFolderNotValid) {
    ctx.port.ShowMessage(kFolderNotValid, "", Icon::kCritical, Buttons::kOk);
  }
  const std::vector<std::string> rows = Extensions(listing);
  const std::vector<int> chosen =
      rows.empty() ? std::vector<int>{} : ctx.port.Choose(kCompanyListTitle, rows, false);
  ConversionRun run(ctx);
  // A cancelled or out-of-range choice closes the run without creating any company.
  if (chosen.empty() || chosen.front() < 0 || chosen.front() >= static_cast<int>(rows.size())) {
    return run.CloseEmpty(kChooseCompany);
  }
  const std::string& extension = rows[static_cast<std::size_t>(chosen.front())];
  // For example, extension "A07" gives "07", which is the default for code N.
  const std::string last_two = extension.substr(extension.size() > 2 ? extension.size() - 2 : 0);

  const std::string code_text = request.code.empty() ? last_two : request.code;
  const std::string code = TabulonCompanyCode(code_text);
  if (code.empty()) {
    return run.CloseEmpty("El número de empresa Tabulon debe tener una o dos cifras: " + code_text);
  }
  if (code == "99" && code_text != "99") {  // "00" or "0"
    ctx.port.ShowMessage(kCode00Message, "", Icon::kInformation, Buttons::kOk);
  }
  // The second year's company and year follow the first's: neither may pass 99.
  if (request.second_code.empty() && FieldNumber(last_two) >= 99) {
    return run.CloseEmpty("La empresa " + extension +
                          " no deja número para el segundo año (N+1 pasaría de 99): indique el "
                          "número de empresa N+1");
  }
  const std::string second_text =
      request.second_code.empty() ? ZeroPadded(FieldNumber(last_two) + 1, 2) : request.second_code;
  const std::string second_code = TabulonCompanyCode(second_text);
  // A code equal to N is rejected because both years would be written into the same company.
  if (second_code.empty() || second_code == code) {
    return run.CloseEmpty(
        "El número de empresa N+1 debe tener una o dos cifras y ser distinto de " + code + ": " +
        second_text);
  }
  if (!TwoDigits(request.year))
    return run.CloseEmpty("El año debe tener dos cifras: " + request.year);
  if (request.year == "99") {
    return run.CloseEmpty(
        "El año 99 no admite un segundo año de dos cifras: no se puede convertir con año 99");
  }
  // For example, year "24" gives second year "25".
  const std::string second_year = ZeroPadded(FieldNumber(request.year) + 1, 2);

  run.Planned({extension});
  // The codes are confirmed before any company is created; if the user refuses, the run ends with
  // the outcome so far.
  if (!run.ConfirmCodes({code, second_code})) return run.outcome();
  const NcsFiles files{request.folder, extension};
  const std::string name = "NCS " + extension;
  // The journal is scanned before writing so that company N+1 is created only when second-year
  // lines exist.
  const bool has_second = HasSecondYearLines(files);
  CompanyBuild first(ctx, code, HeaderBase(ctx, name));
  run.Started({extension, code, first.header_file(), request.folder.string()});
  std::optional<CompanyBuild> second;
  run.Guarded([&] {
    WriteNcsHeader(first, request.year);
    if (has_second) {
      second.emplace(ctx, second_code, HeaderBase(ctx, name + " " + second_year));
      run.Started({extension + " " + second_year, second_code, second->header_file(),
                   request.folder.string()});
      WriteNcsHeader(*second, second_year);
    }
    // The second pointer stays null without second-year lines, and the passes then write only into
    // company N.
    NcsYears years{first, second ? &*second : nullptr, request.year, second_year};
    const auto titles = DoPlanContable(years, files);
    DoDiario(years, files);
    DoRegistroIva(years, files, titles);
    first.Finish("Recalculo");
    run.Finished(first);
    if (second) {
      second->Finish("Recalculo");
      run.Finished(*second);
    }
  });
  return run.Close("Proceso finalizado");
}

}  // namespace xfer::ncs
