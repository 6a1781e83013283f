#include "converters/contaplus/contaplus_run.h"

#include <algorithm>
#include <optional>
#include <string>

#include "converters/contaplus/contaplus_layout.h"
#include "converters/contaplus/contaplus_passes.h"
#include "converters/contaplus/contaplus_values.h"
#include "frame/conversion_run.h"
#include "frame/source_check.h"
#include "platform/paths.h"
#include "store/codecs.h"
#include "store/company.h"
#include "store/company_build.h"
#include "store/header_record.h"
#include "store/index_engine.h"
#include "store/recalculate.h"
#include "store/stop_program.h"
#include "store/table_dictionary.h"
#include "store/text_encoding.h"

namespace xfer::contaplus {

namespace {

// Header bytes 30-33: the subaccount length, a two-character length in bytes 32-33.
std::string AccountLengthText(int length) {
  const std::string digits = std::to_string(length);
  return digits.size() == 2 ? "  " + digits : digits;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The company's header: its name, today's month and year until the journal says otherwise.
void WriteNewHeader(CompanyBuild& company, const ContaPlusCompany& source) {
  company.WriteHeader([&](HeaderRecord& header) {
    header.SetText(HeaderField::kName, source.name);
    const CalendarDay today = Today();
    header.SetFirstMonth(today.month);
    header.SetFiscalYear(today.year);
  });
  // Every table this converter writes is emptied now, so a stop leaves no earlier records.
  for (const char* table : {"PLANC", "EXTRA", "DATOS", "IVA01"}) company.Fill(table);
}

void FinishCompany(StoreContext& ctx, CompanyBuild& company, const ContaPlusFindings& findings) {
  ctx.port.SetStatusRow(StatusRow::kFile, "");
  ctx.port.SetStatusRow(StatusRow::kRecords, "");
  ctx.port.SetStatus("Indexando");
  company.UpdateHeader([&](HeaderRecord& header) {
    if (AllDigits(findings.last_year_month)) {
      header.SetText(HeaderField::kFirstMonth, findings.last_year_month.substr(2, 2));
      header.SetText(HeaderField::kFiscalYear, findings.last_year_month.substr(0, 2));
    }
    header.SetText(HeaderField::kLevelLengths, "3");
    if (findings.subaccount_length) {
      header.SetText(HeaderField::kAccountLength, AccountLengthText(*findings.subaccount_length));
    }
  });
  company.Finish("Recalculo");
}

// Converts one company; returns why it was not converted, or nothing when it was.
std::optional<std::string> ConvertCompany(StoreContext& ctx, const ContaPlusRequest& request,
                                          const ContaPlusCompany& company, ConversionRun& run) {
  std::string code = TabulonCodeOf(company.code);
  if (company.code == "00") {
    ctx.port.ShowMessage(
        "Tabulon no admite el numero de empresa 00, por lo tanto el traspaso se hará al numero 99",
        "", Icon::kInformation, Buttons::kOk);
  }
  const auto files = LocateContaPlusCompany(
      request.source, company.code, code.empty() ? company.code : code, request.subfolder_first);
  if (!files) {
    ctx.port.ShowMessage("No se encuentran los datos", "", Icon::kCritical, Buttons::kOk);
    return "no se encuentran los datos";
  }
  std::optional<ContaPlusTables> tables;
  try {
    tables.emplace(*files);
  } catch (const StopProgram& bad_table) {
    ctx.port.ShowMessage(bad_table.what(), "", Icon::kCritical, Buttons::kOk);
    return bad_table.what();
  }
  for (DbfTable* table : {&tables->cta, &tables->subcta, &tables->diario}) {
    CheckSource(ctx.report, table->source(), true);
    CheckRecordCount(ctx.report, table->source(), table->record_count(), table->stored_records());
  }

  if (code.empty()) code = FreeCompanyCode(ctx);
  if (code.empty()) return "no queda ningún código de empresa libre";
  ctx.company_code = code;
  if (!ConfirmOverwrite(ctx)) return "no se sobrescribe la empresa " + code;

  ctx.port.Gauge(0);
  const std::string description = company.name.empty() ? "ContaPlus " + company.code : company.name;
  CompanyBuild build(ctx, code, HeaderBase(ctx, description));
  run.Started({company.code, code, build.header_file(), files->folder.string()});
  run.Guarded([&] {
    WriteNewHeader(build, company);
    ctx.port.SetStatusRow(StatusRow::kCompany, build.code());
    ContaPlusFindings findings;
    ContaPlusAccounts accounts;
    ConvertChart(build, *tables, accounts, findings);
    ConvertAddresses(build, *tables, accounts, findings);
    ConvertJournal(build, *tables, accounts, findings);
    FinishCompany(ctx, build, findings);
    run.Finished(build);
  });
  return std::nullopt;
}

std::string Named(const ContaPlusCompany& company, std::string_view tabulon_code = {}) {
  std::string text = company.code;
  if (!tabulon_code.empty() && tabulon_code != company.code) {
    text += " (en " + std::string(tabulon_code) + ")";
  }
  return text + " " + Cp1252ToUtf8(company.name);
}

std::vector<std::string> ListRows(const ContaPlusCompanyList& list) {
  std::vector<std::string> rows;
  for (const ContaPlusCompany& company : list.companies) rows.push_back(Cp1252ToUtf8(company.row));
  return rows;
}

}  // namespace

ProgramProfile ContaPlusProfile() {
  ProgramProfile profile;
  profile.header_counter_not_reset = true;
  return profile;
}

std::vector<std::string> ContaPlusListRows(UserPort& port, const std::filesystem::path& folder) {
  const ContaPlusCompanyList list = ListContaPlusCompanies(folder);
  if (!list.detail.empty()) port.ShowMessage(list.message, "", Icon::kNone, Buttons::kOk);
  if (!list.message.empty()) return {list.message};
  return ListRows(list);
}

RunOutcome RunContaPlus(StoreContext& ctx, const std::filesystem::path& folder) {
  const ContaPlusCompanyList list = ListContaPlusCompanies(folder);
  if (!list.message.empty()) {
    const std::string detail = list.detail.empty() ? "" : ": " + list.detail;
    ctx.port.ShowMessage(list.message + detail, "", Icon::kCritical, Buttons::kOk);
    return RunOutcome{};
  }
  ContaPlusRequest request{folder, {}, ctx.port.Option(kVersion7Caption, false)};
  std::vector<int> chosen = ctx.port.Choose(kCompanyListTitle, ListRows(list), true);
  std::sort(chosen.begin(), chosen.end());
  for (int index : chosen) {
    if (index >= 0 && index < static_cast<int>(list.companies.size())) {
      request.companies.push_back(list.companies[static_cast<std::size_t>(index)]);
    }
  }
  return ConvertContaPlus(ctx, request);
}

RunOutcome ConvertContaPlus(StoreContext& ctx, const ContaPlusRequest& request) {
  ConversionRun run(ctx);
  if (request.companies.empty()) return run.CloseEmpty("Elegir empresas a convertir");
  std::vector<std::string> keys;
  for (const ContaPlusCompany& company : request.companies) keys.push_back(company.code);
  run.Planned(keys);
  std::string converted;
  std::string not_converted;
  for (const ContaPlusCompany& company : request.companies) {
    const auto failure = ConvertCompany(ctx, request, company, run);
    if (failure) {
      not_converted += "\n  " + Named(company) + ": " + *failure;
    } else {
      converted += "\n  " + Named(company, ctx.company_code);
    }
  }
  if (!not_converted.empty()) run.NeedsReview();
  const std::string not_converted_lines =
      not_converted.empty() ? "" : "\nEmpresas no convertidas:" + not_converted;
  if (converted.empty()) {
    return run.CloseEmpty("No se ha convertido ninguna empresa" + not_converted_lines);
  }
  return run.Close("Proceso finalizado",
                   {"Empresas convertidas:" + converted + not_converted_lines});
}

}  // namespace xfer::contaplus
