/*
 * Runs the ContaPlus conversion company by company. RunContaPlus lists EMPRESA.DBF and asks which
 * companies to convert and whether to look in EMPnn first. ConvertContaPlus then hands each chosen
 * company to ConvertCompany, which locates and opens its tables and claims a Tabulon code. It then
 * runs the chart, address and journal passes, in that order, inside a guarded company build. A
 * company whose data cannot be found or opened returns its reason and the next company follows.
 */
#include "converters/contaplus/contaplus_run.h"

#include <algorithm>
#include <optional>
#include <string>

#include "converters/contaplus/contaplus_layout.h"
#include "converters/contaplus/contaplus_passes.h"
#include "converters/contaplus/contaplus_values.h"
#include "frame/company_list_converter.h"
#include "frame/company_list_run.h"
#include "frame/conversion_run.h"
#include "frame/dbf_company.h"
#include "frame/dbf_pass.h"
#include "platform/paths.h"
#include "store/codecs.h"
#include "store/company.h"
#include "store/company_build.h"
#include "store/stop_program.h"
#include "store/target_fields.h"
#include "store/text_encoding.h"

namespace xfer::contaplus {

namespace {

// Converts one company; returns why it was not converted, or nothing when it was.
std::optional<std::string> ConvertCompany(StoreContext& ctx, const ContaPlusRequest& request,
                                          const ListedCompany& company, ConversionRun& run) {
  std::string code = TabulonCodeOf(company.code);
  if (company.code == "00") CodeZeroTo99(ctx.port);
  // When TabulonCodeOf gives nothing (a code that is not one or two digits), the ContaPlus code
  // itself stands for the Tabulon code in the layout search.
  const auto files = LocateContaPlusCompany(
      request.source, company.code, code.empty() ? company.code : code, request.subfolder_first);
  if (!files) {
    ctx.port.ShowMessage("No se encuentran los datos", "", Icon::kCritical, Buttons::kOk);
    return "no se encuentran los datos";
  }
  std::optional<ContaPlusTables> tables;
  // The tables are built inside OpenOrTell, so a reason it returns ends only this company.
  if (auto why = OpenOrTell(ctx.port, [&] { tables.emplace(*files); })) return why;
  for (DbfTable* table : {&tables->cta, &tables->subcta, &tables->diario}) {
    CheckDbfTable(ctx.report, *table, true);
  }
  if (auto why = ClaimCode(ctx, code)) return why;
  // The build uses the context's company code as ClaimCode left it, not the code first asked for.
  code = ctx.company_code;

  ctx.port.Gauge(0);
  // A company without a name is described by its code, for example "ContaPlus 05".
  const std::string description = company.name.empty() ? "ContaPlus " + company.code : company.name;
  CompanyBuild build(ctx, code, HeaderBase(ctx, description));
  run.Started({company.code, code, build.header_file(), files->folder.string()});
  run.Guarded([&] {
    StartDbfCompany(build, company.name, {kPlanc, kExtra, kDatos, kIva01});
    DbfFindings findings;
    ContaPlusAccounts accounts;
    // The order matters: the journal's VAT records read the names and tax numbers that the first
    // two passes note in `accounts`.
    ConvertChart(build, *tables, accounts, findings);
    ConvertAddresses(build, *tables, accounts, findings);
    ConvertJournal(build, *tables, accounts, findings);
    for (const DbfTable* table : {&tables->cta, &tables->subcta, &tables->diario}) {
      TallyRead(build, *table);
    }
    FinishDbfCompany(build, findings, "3");
    run.Finished(build);
  });
  return std::nullopt;
}

}  // namespace

ProgramProfile ContaPlusProfile() {
  ProgramProfile profile;
  profile.header_counter_not_reset = true;
  return profile;
}

std::filesystem::path CompaniesFile(const std::filesystem::path& folder) {
  return JoinPath(folder, "EMPRESA.DBF");
}

CompanyList ListContaPlusCompanies(const std::filesystem::path& folder) {
  return ListDbfCompanies(CompaniesFile(folder), SourceText::kDos);
}

RunOutcome RunContaPlus(StoreContext& ctx, const std::filesystem::path& folder) {
  const CompanyList list = ListContaPlusCompanies(folder);
  // A non-empty message means EMPRESA.DBF could not be listed. The message is shown with its
  // detail, and nothing is converted.
  if (!list.message.empty()) {
    const std::string detail = list.detail.empty() ? "" : ": " + list.detail;
    ctx.port.ShowMessage(list.message + detail, "", Icon::kCritical, Buttons::kOk);
    return RunOutcome{};
  }
  const bool subfolder_first = ctx.port.Option(kVersion7Caption, false);
  return ConvertContaPlus(
      ctx, {folder, ChooseCompanies(ctx.port, list, kCompanyListTitle), subfolder_first});
}

RunOutcome ConvertContaPlus(StoreContext& ctx, const ContaPlusRequest& request) {
  return ConvertListedCompanies(ctx, request.companies,
                                [&](const ListedCompany& company, ConversionRun& run) {
                                  return ConvertCompany(ctx, request, company, run);
                                });
}

}  // namespace xfer::contaplus
