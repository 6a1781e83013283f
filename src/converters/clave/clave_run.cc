/*
 * Runs the Clave conversion: ConvertListedCompanies calls ConvertCompany for each chosen company,
 * which picks the Tabulon code, opens and checks the company's tables, claims the code and builds
 * the company with the passes in order chart, tax numbers, journal, VAT. A returned text is the
 * reason a company was not converted; nullopt means it was built.
 */
#include "converters/clave/clave_run.h"

#include <optional>
#include <string>

#include "converters/clave/clave_passes.h"
#include "converters/clave/clave_values.h"
#include "frame/company_list_converter.h"
#include "frame/company_list_run.h"
#include "frame/dbf_company.h"
#include "platform/paths.h"
#include "store/company.h"
#include "store/company_build.h"
#include "store/target_fields.h"

namespace xfer::clave {

namespace {

// The Tabulon code of `clave_code`, telling the user when it is another.
std::string CodeFor(StoreContext& ctx, const std::string& clave_code) {
  // "5" gives "05" and "12" stays "12"; "123" gives an empty code, so the first free code is taken
  // and the user is shown the replacement.
  std::string code = TabulonCodeOf(clave_code);
  if (code.empty()) {
    code = FreeCompanyCode(ctx);
    ctx.port.ShowMessage("Abacor No admite el numero de empresa: " + clave_code +
                             " por lo tanto se ha asignado el número " + code,
                         "", Icon::kWarning, Buttons::kOk);
  }
  // "00", whether from the Clave code or handed out as free, goes through CodeZeroTo99.
  if (code == "00") code = CodeZeroTo99(ctx.port, "Abacor");
  return code;
}

std::optional<std::string> ConvertCompany(StoreContext& ctx, const ClaveRequest& request,
                                          const ListedCompany& company, ConversionRun& run) {
  const std::string code = CodeFor(ctx, company.code);
  if (code.empty()) return "no queda ningún código de empresa libre";
  std::optional<ClaveTables> tables;
  // The tables are built inside the callback so a failure while opening them reaches OpenOrTell,
  // whose reason ends this company before any code is claimed.
  if (auto why = OpenOrTell(ctx.port, [&] { tables.emplace(request.source, company.code); })) {
    return why;
  }
  // The flag is true for fccue and fcmov, false for FCIVA, and true for FCIVB only when FCIVA has
  // records.
  CheckDbfTable(ctx.report, tables->fccue, true);
  CheckDbfTable(ctx.report, tables->fcmov, true);
  CheckDbfTable(ctx.report, tables->fciva, false);
  CheckDbfTable(ctx.report, tables->fcivb, !tables->fciva.empty());
  // The code is claimed only after all four tables have been opened and checked.
  if (auto why = ClaimCode(ctx, code)) return why;

  ctx.port.Gauge(0);
  // A company without a name in FCEMP.DBF is named "Clave " plus its code.
  const std::string name = company.name.empty() ? "Clave " + company.code : company.name;
  CompanyBuild build(ctx, ctx.company_code, HeaderBase(ctx, name));
  run.Started({company.code, build.code(), build.header_file(), request.source.string()});
  run.Guarded([&] {
    StartDbfCompany(build, name, {kPlanc, kExtra, kDatos, kIva01});
    DbfFindings findings;
    std::optional<std::string> level_lengths;
    // An empty or missing chart skips every pass, journal and VAT included, yet FinishDbfCompany
    // still runs with empty findings and no level lengths.
    if (!tables->fccue.empty()) {
      level_lengths = ConvertChart(build, *tables, findings);
      ConvertTaxNumbers(build, *tables);
      ConvertJournal(build, *tables, findings);
      ConvertVat(build, *tables);
    }
    FinishDbfCompany(build, findings, level_lengths);
    run.Finished(build);
  });
  return std::nullopt;
}

}  // namespace

std::filesystem::path CompaniesFile(const std::filesystem::path& folder) {
  return JoinPath(folder, "FCEMP.DBF");
}

CompanyList ListClaveCompanies(const std::filesystem::path& folder) {
  return ListDbfCompanies(CompaniesFile(folder), SourceText::kAsStored);
}

// A non-empty list message means FCEMP.DBF could not be read: it is shown, with the detail after a
// colon when there is one, and the run returns an empty outcome.
RunOutcome RunClave(StoreContext& ctx, const std::filesystem::path& folder) {
  const CompanyList list = ListClaveCompanies(folder);
  if (!list.message.empty()) {
    const std::string detail = list.detail.empty() ? "" : ": " + list.detail;
    ctx.port.ShowMessage(list.message + detail, "", Icon::kCritical, Buttons::kOk);
    return RunOutcome{};
  }
  return ConvertClave(ctx, {folder, ChooseCompanies(ctx.port, list, kCompanyListTitle)});
}

RunOutcome ConvertClave(StoreContext& ctx, const ClaveRequest& request) {
  return ConvertListedCompanies(ctx, request.companies,
                                [&](const ListedCompany& company, ConversionRun& run) {
                                  return ConvertCompany(ctx, request, company, run);
                                });
}

}  // namespace xfer::clave
