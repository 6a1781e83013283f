/*
 * Converts the CIS-CONT companies chosen from a folder, one at a time through
 * ConvertListedCompanies. Each company gets a Tabulon code, has its tables opened and checked,
 * claims the code, and then runs the chart, journal, VAT and bills passes before FinishDbfCompany.
 * CodesTaken lives for one run, so two numbers that truncate alike, such as "120" and "220", do
 * not share a code: the second goes to a free one.
 */
#include "converters/ciscont/ciscont_run.h"

#include <map>
#include <optional>
#include <string>

#include "converters/ciscont/ciscont_companies.h"
#include "converters/ciscont/ciscont_passes.h"
#include "frame/company_list_converter.h"
#include "frame/company_list_run.h"
#include "frame/dbf_company.h"
#include "frame/dbf_table.h"
#include "store/company.h"
#include "store/company_build.h"
#include "store/target_fields.h"

namespace xfer::ciscont {

namespace {

// The companies of this run by the Tabulon code each went to.
using CodesTaken = std::map<std::string, std::string>;

// The Tabulon code of company `number`, telling the user when it is not the number itself.
std::string CodeFor(StoreContext& ctx, const std::string& number, const CodesTaken& taken) {
  UserPort& port = ctx.port;
  std::string code = TabulonCodeOf(number);
  // Numbers above 99 lose their leading characters, so "120" goes to "20", and the user is warned.
  if (DbfNumber(number) > 99) {
    port.ShowMessage("Tabulon solo admite dos digitos en el numero de empresa.  Empresa " + number +
                         " será truncado a " + code,
                     "", Icon::kWarning, Buttons::kOk);
  }
  // A code of "00" is handed to CodeZeroTo99, which settles the replacement through the user port.
  if (code == "00") code = CodeZeroTo99(port);
  if (const auto earlier = taken.find(code); earlier != taken.end()) {
    const std::string free = FreeCompanyCode(ctx);
    port.ShowMessage("La empresa " + number + " iría a la empresa Tabulon " + code +
                         ", ya usada por la empresa " + earlier->second +
                         " en esta conversión; se convierte en la empresa " + free,
                     "", Icon::kWarning, Buttons::kOk);
    code = free;
  }
  return code;
}

std::optional<std::string> ConvertCompany(StoreContext& ctx, const CisContRequest& request,
                                          const ListedCompany& company, ConversionRun& run,
                                          CodesTaken& taken) {
  const std::string code = CodeFor(ctx, company.code, taken);
  std::optional<CisContTables> tables;
  // When opening fails, the reason is returned and this company is not converted. No code has been
  // claimed at that point.
  if (auto why = OpenOrTell(ctx.port, [&] { tables.emplace(request.source, company.code); })) {
    return why;
  }
  // PLA and MOV are checked as required tables; IVS, IVR and CAR are checked as optional ones.
  CheckDbfTable(ctx.report, tables->pla, true);
  CheckDbfTable(ctx.report, tables->mov, true);
  for (DbfTable* optional : {&tables->ivs, &tables->ivr, &tables->car}) {
    CheckDbfTable(ctx.report, *optional, false);
  }
  if (auto why = ClaimCode(ctx, code)) return why;
  // The entry is keyed by ctx.company_code as ClaimCode leaves it, the same code the build then
  // uses.
  taken[ctx.company_code] = company.code;

  ctx.port.Gauge(0);
  CompanyBuild build(ctx, ctx.company_code, HeaderBase(ctx, company.name));
  run.Started({company.code, build.code(), build.header_file(), request.source.string()});
  run.Guarded([&] {
    StartDbfCompany(build, company.name, {kPlanc, kExtra, kIva01, kEfect});
    DbfFindings findings;
    std::optional<FirstFieldByKey> titles;
    ConvertChart(build, *tables, titles, findings);
    ConvertJournal(build, *tables, findings);
    ConvertVat(build, *tables, BooksFor(ctx.port.Option(kIgicCaption, false)));
    // ConvertChart emplaced titles, which is why it must run before this dereference.
    ConvertBills(build, *tables, *titles);
    FinishDbfCompany(build, findings, "1234");
    run.Finished(build);
  });
  return std::nullopt;
}

}  // namespace

RunOutcome RunCisCont(StoreContext& ctx, const std::filesystem::path& folder) {
  const CompanyList list = ListCisContCompanies(folder);
  // A folder without charts shows "NO HAY EMPRESAS" and returns an empty outcome without asking
  // for companies.
  if (!list.message.empty()) {
    ctx.port.ShowMessage(list.message, "", Icon::kCritical, Buttons::kOk);
    return RunOutcome{};
  }
  return ConvertCisCont(ctx, {folder, ChooseCompanies(ctx.port, list, kCompanyListTitle)});
}

RunOutcome ConvertCisCont(StoreContext& ctx, const CisContRequest& request) {
  CodesTaken taken;
  return ConvertListedCompanies(ctx, request.companies,
                                [&](const ListedCompany& company, ConversionRun& run) {
                                  return ConvertCompany(ctx, request, company, run, taken);
                                });
}

}  // namespace xfer::ciscont
