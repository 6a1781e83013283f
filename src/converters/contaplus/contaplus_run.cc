#include "converters/contaplus/contaplus_run.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>

#include "converters/contaplus/contaplus_layout.h"
#include "converters/contaplus/contaplus_passes.h"
#include "converters/contaplus/contaplus_values.h"
#include "platform/paths.h"
#include "store/busy_scope.h"
#include "store/company.h"
#include "store/header_record.h"
#include "store/index_engine.h"
#include "store/recalculate.h"
#include "store/stop_program.h"
#include "store/table_dictionary.h"
#include "store/text_encoding.h"

namespace xfer {

using contaplus::TabulonCodeOf;

namespace {

// Header bytes 30-33: the subaccount length, a two-character length in bytes 32-33.
std::string AccountLengthText(int length) {
  const std::string digits = std::to_string(length);
  return digits.size() == 2 ? "  " + digits : digits;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

void CreateTabulonCompany(StoreContext& ctx, const ContaPlusCompany& company) {
  CloseTables(ctx);
  ctx.header.assign(kHeaderSize, '\0');  // no bytes of an earlier company reach this one
  const std::string description = company.name.empty() ? "ContaPlus " + company.code : company.name;
  OpenHeaderChannel(ctx, FreeHeaderName(ctx, HeaderBase(ctx, description)));
  HeaderRecord header(ctx.header);
  header.SetText(HeaderField::kName, company.name);
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  header.SetFirstMonth(today.tm_mon + 1);
  header.SetFiscalYear(today.tm_year + 1900);
  CreateCompany(ctx, description);
  for (const char* table : {"PLANC", "EXTRA", "DATOS"}) EmptyTableFiles(ctx, table);
}

void FinishCompany(StoreContext& ctx, const ContaPlusFindings& findings) {
  ctx.port.SetStatus("Fichero:");
  ctx.port.SetStatus("Registros:");
  ctx.port.SetStatus("Indexando");
  CloseTables(ctx);
  ReadHeaderRecord(ctx);
  HeaderRecord header(ctx.header);
  if (AllDigits(findings.last_year_month)) {
    header.SetText(HeaderField::kFirstMonth, findings.last_year_month.substr(2, 2));
    header.SetText(HeaderField::kFiscalYear, findings.last_year_month.substr(0, 2));
  }
  header.SetText(HeaderField::kLevelLengths, "3");
  if (findings.subaccount_length) {
    header.SetText(HeaderField::kAccountLength, AccountLengthText(*findings.subaccount_length));
  }
  WriteHeaderRecord(ctx);
  OpenTable(ctx, 1, "PLANC", true);
  OpenTable(ctx, 2, "EXTRA", true);
  ctx.port.SetStatus("Recalculo");
  RecalculateCompany(ctx);
  OpenTable(ctx, 3, "IVA01", true);
  OpenTable(ctx, 4, "DATOS", true);
  CloseTables(ctx);
  SendEngine(ctx, "K");
  CloseHeaderChannel(ctx);
}

// Converts one company; returns why it was not converted, or nothing when it was.
std::optional<std::string> ConvertCompany(StoreContext& ctx, const ContaPlusRequest& request,
                                          const ContaPlusCompany& company,
                                          ContaPlusOutcome& outcome) {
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

  if (code.empty()) code = FreeCompanyCode(ctx);
  if (code.empty()) return "no queda ningún código de empresa libre";
  ctx.company_code = code;
  if (!ConfirmOverwrite(ctx)) return "no se sobrescribe la empresa " + code;

  BusyScope busy(ctx.port);
  ctx.port.Gauge(0);
  CreateTabulonCompany(ctx, company);
  outcome.companies.push_back({ctx.company_code, ctx.header_path});
  ctx.port.SetStatus("Empresa: " + ctx.company_code);
  ContaPlusFindings findings;
  ConvertChart(ctx, *tables, findings);
  ConvertAddresses(ctx, *tables, findings);
  ConvertJournal(ctx, *tables, findings);
  ConvertVatBooks(ctx, *tables);
  FinishCompany(ctx, findings);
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

ContaPlusOutcome RunContaPlus(StoreContext& ctx, const std::filesystem::path& folder) {
  const ContaPlusCompanyList list = ListContaPlusCompanies(folder);
  if (!list.message.empty()) {
    const std::string detail = list.detail.empty() ? "" : ": " + list.detail;
    ctx.port.ShowMessage(list.message + detail, "", Icon::kCritical, Buttons::kOk);
    return {};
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

ContaPlusOutcome ConvertContaPlus(StoreContext& ctx, const ContaPlusRequest& request) {
  ContaPlusOutcome outcome;
  if (request.companies.empty()) {
    ctx.port.ShowMessage("Elegir empresas a convertir", "", Icon::kWarning, Buttons::kOk);
    return outcome;
  }
  std::string converted;
  std::string not_converted;
  for (const ContaPlusCompany& company : request.companies) {
    const auto failure = ConvertCompany(ctx, request, company, outcome);
    if (failure) {
      not_converted += "\n  " + Named(company) + ": " + *failure;
    } else {
      converted += "\n  " + Named(company, ctx.company_code);
    }
  }
  ctx.port.SetStatus("");
  ctx.port.Gauge(-1);

  std::string text = converted.empty() ? "No se ha convertido ninguna empresa"
                                       : "Proceso finalizado\nEmpresas convertidas:" + converted;
  if (!not_converted.empty()) text += "\nEmpresas no convertidas:" + not_converted;
  for (const std::string& line : ctx.report.SkippedLines()) text += "\n" + line;
  ctx.port.ShowMessage(text, "", converted.empty() ? Icon::kWarning : Icon::kInformation,
                       Buttons::kOk);
  return outcome;
}

}  // namespace xfer
