#include "converters/tinfor/tinfor_run.h"

#include <ctime>
#include <set>

#include "converters/tinfor/fiscal_years.h"
#include "converters/tinfor/tinfor_source.h"
#include "converters/tinfor/tinfor_steps.h"
#include "converters/tinfor/tinfor_target.h"
#include "frame/copy_company_file.h"
#include "platform/paths.h"
#include "store/busy_scope.h"
#include "store/company.h"
#include "store/header_record.h"
#include "store/recalculate.h"
#include "store/stop_program.h"
#include "store/table_dictionary.h"

namespace xfer {

namespace {

int ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  return today.tm_year + 1900;
}

bool ValidCode(const std::string& code) {
  return code.size() == 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9' &&
         code != "00";
}

// Records cut short at the end of a Tinfor file are not converted; say so once per file.
void ReportCutRecords(StoreContext& context, const TinforCompany& source) {
  for (const TinforLayout& layout : {kAsie, kPcta, kAcum, kCpac, kLiva, kInve, kMgr3}) {
    const SourceFile file(source.PathOf(layout));
    if (CountRecords(file.size(), layout).trailing > 0) {
      context.report.Skip("registro incompleto al final de " + source.number +
                          std::string(layout.name));
    }
  }
}

// The codes confirmed in the prompt, one per year; empty when cancelled or not valid.
std::vector<std::string> AskCodes(StoreContext& context, const std::vector<FiscalYear>& years) {
  std::vector<PromptRow> rows;
  for (const FiscalYear& year : years) {
    rows.push_back({year.text, "Nº Empresa año " + year.text, year.text, 2});
  }
  if (!context.port.Prompt("Empresas destino Tabulon", rows)) return {};
  std::vector<std::string> codes;
  std::set<std::string> seen;
  for (const PromptRow& row : rows) {
    if (!ValidCode(row.value) || !seen.insert(row.value).second) {
      context.port.ShowMessage("Código de empresa no válido para el año " + row.key + ": \"" +
                                   row.value + "\" (dos cifras de 01 a 99, uno por año)",
                               "", Icon::kWarning, Buttons::kOk);
      return {};
    }
    codes.push_back(row.value);
  }
  return codes;
}

void CopyTableFiles(StoreContext& context, std::string_view table, const std::string& from,
                    const std::string& to) {
  context.company_code = from;
  const auto sources = {DataFilePath(context, table), IndexFilePath(context, table)};
  context.company_code = to;
  const auto targets = {DataFilePath(context, table), IndexFilePath(context, table)};
  auto target = targets.begin();
  for (const auto& source : sources) {
    // CopyCompanyFile has shown why; the stop names the company left without its copy.
    if (!CopyCompanyFile(context.port, source, *target)) {
      throw StopProgram("No se puede copiar " + source.string() + " en " + target->string() + ".");
    }
    ++target;
  }
}

// Balances, DATOS index, VAT book and its index of one company (step 5 after its journal).
void FinishYear(StoreContext& context, const TinforCompany& source, const FiscalYear& year,
                TinforCompanyMade& made) {
  CloseAll(context);
  OpenHeaderChannel(context, made.header_file);
  ReadHeaderRecord(context);
  OpenTable(context, 1, "PLANC", true);
  OpenTable(context, 2, "EXTRA", true);
  context.port.SetStatus("Recalculo apuntes " + year.text);
  RecalculateCompany(context);
  OpenTable(context, 3, "DATOS", true);
  context.port.Gauge(-1);
  CloseAll(context);
  made.vat_lines = ConvertIva(context, source, year);
  BuildIndex(context, 1, "IVA01");
}

std::string CodesText(const std::vector<TinforCompanyMade>& companies) {
  std::string text;
  for (const TinforCompanyMade& made : companies) text += (text.empty() ? "" : ", ") + made.code;
  return text;
}

// Steps 4 to 6 of the run.
std::int64_t WriteCompanies(StoreContext& context, const TinforCompany& source,
                            const std::vector<FiscalYear>& years,
                            std::vector<TinforCompanyMade>& companies) {
  std::int64_t written = 0;
  for (TinforCompanyMade& made : companies) {
    context.company_code = made.code;
    context.header.assign(kHeaderSize, '\0');  // nothing of another company's header
    made.accounts = ConvertPlan(context, source, made.header_file);
    written += made.accounts + ConvertDatos(context, source);
  }
  for (std::size_t i = 0; i < companies.size(); ++i) {
    TinforCompanyMade& made = companies[i];
    context.company_code = made.code;
    made.journal_lines = ConvertApertura(context, source, years[i]);
    made.journal_lines += ConvertDiario(context, source, years[i], made.header_file);
    FinishYear(context, source, years[i], made);
    written += made.journal_lines + made.vat_lines;
  }
  const std::string& first = companies.front().code;
  context.company_code = first;
  written += DoAmort(context, source);
  for (std::size_t i = 1; i < companies.size(); ++i) {
    CopyTableFiles(context, "inmov", first, companies[i].code);
  }
  context.company_code = first;
  written += DoUbicacion(context, source);
  return written;
}

}  // namespace

ProgramProfile TinforProfile() {
  ProgramProfile profile;
  profile.clear_header_176 = true;
  return profile;
}

TinforOutcome ConvertTinfor(StoreContext& context, const TinforRequest& request) {
  TinforOutcome outcome;
  BusyScope busy(context.port);
  if (!ValidCompanyNumber(request.number)) {
    context.port.ShowMessage("Falta el Nº de empresa Tinfor", "", Icon::kWarning, Buttons::kOk);
    return outcome;
  }
  const TinforCompany source{request.folder, request.number};
  if (!FileExists(source.PathOf(kAsie))) throw StopProgram("Empresa No existe", Icon::kNone);

  std::vector<FiscalYear> years = ScanYears(source, context.port);
  const bool journal_years = !years.empty();
  if (!journal_years) years.push_back(YearOf(ThisYear()));
  const std::vector<std::string> codes = AskCodes(context, years);
  if (codes.empty()) return outcome;
  for (const std::string& code : codes) {
    context.company_code = code;
    if (!ConfirmOverwrite(context)) return outcome;
  }
  for (std::size_t i = 0; i < years.size(); ++i) {
    context.company_code = codes[i];
    const std::string description =
        journal_years ? "Empresa Tinfor " + years[i].text : std::string("Empresa Tinfor");
    outcome.companies.push_back(
        {years[i].text, codes[i], FreeHeaderName(context, HeaderBase(context, description))});
  }
  ReportCutRecords(context, source);

  std::int64_t written = 0;
  try {
    written = WriteCompanies(context, source, years, outcome.companies);
  } catch (const StopProgram& stop) {
    throw StopProgram(
        std::string(stop.what()) + "\nEmpresas sin terminar: " + CodesText(outcome.companies),
        stop.icon(), stop.title());
  }
  context.port.SetStatus("");
  context.port.Gauge(-1);
  if (written == 0) {
    context.port.ShowMessage(
        "No se ha convertido ningún dato: la empresa Tinfor " + request.number +
            " no tiene registros.\nEmpresas vacías: " + CodesText(outcome.companies),
        "", Icon::kWarning, Buttons::kOk);
    return outcome;
  }
  std::string text = "Conversión terminada";
  for (const std::string& line : context.report.SkippedLines()) text += "\n" + line;
  const bool skipped = context.report.skipped_total() > 0;
  context.port.ShowMessage(text, "", skipped ? Icon::kWarning : Icon::kInformation, Buttons::kOk);
  outcome.converted = true;
  return outcome;
}

}  // namespace xfer
