/*
 * Drives a whole Tinfor conversion. ConvertTinfor checks the company number and the journal, finds
 * the fiscal years, asks one target code per year and makes one CompanyBuild per year. It then
 * checks the source files and runs WriteCompanies inside run.Guarded. WriteCompanies first fills
 * every company's chart and address data. It then writes each year's opening, journal and VAT data
 * and recalculates. Last, it puts the fixed assets and locations into the first company and copies
 * the assets table to the others. Years and companies share indexes: companies[i] belongs to
 * years[i].
 */
#include "converters/tinfor/tinfor_run.h"

#include <memory>

#include "converters/tinfor/fiscal_years.h"
#include "converters/tinfor/tinfor_source.h"
#include "converters/tinfor/tinfor_steps.h"
#include "frame/conversion_run.h"
#include "frame/source_check.h"
#include "frame/copy_company_file.h"
#include "platform/paths.h"
#include "store/codecs.h"
#include "store/company.h"
#include "store/company_build.h"
#include "store/header_record.h"
#include "store/recalculate.h"
#include "store/stop_program.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer::tinfor {

namespace {

// The records of each Tinfor file, by file name, for the report.
using RecordCounts = std::vector<std::pair<std::string, std::int64_t>>;

// What is wrong with the Tinfor files: the journal and the chart are expected, the others may be
// missing. Records cut short at the end of a file are not converted; say so once per file.
// Returns the records of the files every company reads.
RecordCounts CheckSources(StoreContext& context, const TinforCompany& source) {
  RecordCounts counts;
  for (const TinforLayout& layout : {kAsie, kPcta, kAcum, kCpac, kLiva, kInve, kMgr3}) {
    // Only the journal and the chart are expected, so only their absence is checked as expected by
    // CheckSource.
    const bool expected = layout.name == kAsie.name || layout.name == kPcta.name;
    CheckSource(context.report, SourceFile(source.PathOf(layout)), expected);
    // The pass is built only to learn the file's total and trailing bytes; no record is read here.
    const TinforPass pass(context.port, source, layout);
    if (pass.trailing_bytes() > 0) {
      context.report.Skip("registro incompleto al final de " + source.number +
                          std::string(layout.name));
    }
    // inve and mgr3 stay out of the shared read counts, because only the first company reads them.
    if (layout.name != kInve.name && layout.name != kMgr3.name) {
      counts.emplace_back(source.PathOf(layout).filename().string(), pass.total());
    }
  }
  return counts;
}

// Steps 4 to 6 of the run, one build per year; returns the records written.
std::int64_t WriteCompanies(StoreContext& context, const TinforCompany& source,
                            const std::vector<FiscalYear>& years, const RecordCounts& read,
                            std::vector<std::unique_ptr<CompanyBuild>>& companies) {
  std::int64_t written = 0;
  for (const auto& company : companies) {
    // Every company is tallied as having read the shared files, since each one's data comes from
    // them.
    for (const auto& [file, records] : read) company->tally().Read(file, records);
    company->Enter();
    // The header is reset to zeros before each company, so no bytes of the previous company's
    // header carry over.
    context.header.assign(kHeaderSize, '\0');  // nothing of another company's header
    written += ConvertPlan(*company, source);
    written += ConvertDatos(*company, source);
  }
  // The second loop starts only after every company has its chart and address data. It re-enters
  // each company in the order the companies were made, matching years[i].
  for (std::size_t i = 0; i < companies.size(); ++i) {
    CompanyBuild& company = *companies[i];
    company.Enter();
    written += ConvertApertura(company, source, years[i]);
    written += ConvertDiario(company, source, years[i]);
    written += ConvertIva(company, source, years[i]);
    company.Finish("Recalculo apuntes " + years[i].text);
    context.port.Gauge(-1);
  }
  CompanyBuild& first = *companies.front();
  first.Enter();
  // The assets are converted once into the first company. The same count is credited to every
  // company's tally, and each other company gets a copy of the table.
  const std::int64_t assets = DoAmort(first, source);
  written += assets;
  for (std::size_t i = 0; i < companies.size(); ++i) {
    if (i > 0) CopyCompanyTable(context, kInmov, first.code(), companies[i]->code());
    companies[i]->tally().Written(std::string(kInmov), assets);
  }
  first.Enter();
  const std::int64_t locations = DoUbicacion(first, source);
  first.tally().Written(std::string(kUbica), locations);
  // The locations are written only to the first company but count once in the total.
  return written + locations;
}

}  // namespace

ProgramProfile TinforProfile() {
  ProgramProfile profile;
  profile.clear_header_176 = true;
  return profile;
}

RunOutcome ConvertTinfor(StoreContext& context, const TinforRequest& request) {
  ConversionRun run(context);
  // An empty number, or one holding a separator or NUL, ends the run with a warning before any
  // file is touched.
  if (!ValidCompanyNumber(request.number)) {
    context.port.ShowMessage("Falta el Nº de empresa Tinfor", "", Icon::kWarning, Buttons::kOk);
    return run.outcome();
  }
  const TinforCompany source{request.folder, request.number};
  if (!FileExists(source.PathOf(kAsie))) {
    throw StopProgram("Empresa No existe: " + source.PathOf(kAsie).string(), Icon::kNone);
  }

  std::vector<FiscalYear> years = ScanYears(source, context.port);
  const bool journal_years = !years.empty();
  // With no journal year, a single company for today's year is made, and its description carries
  // no year.
  if (!journal_years) years.push_back(YearOf(Today().year));
  std::vector<PromptRow> rows;
  for (const FiscalYear& year : years) {
    // Each row is keyed by the year text and proposes that text as the company code, in a
    // 2-character box.
    rows.push_back({year.text, "Nº Empresa año " + year.text, year.text, 2});
  }
  const std::vector<std::string> codes = run.AskCodes("Empresas destino Tabulon", rows, "año");
  // No codes, or a refusal to confirm them, ends the run before any company is created.
  if (codes.empty() || !run.ConfirmCodes(codes)) return run.outcome();
  std::vector<std::unique_ptr<CompanyBuild>> companies;
  for (std::size_t i = 0; i < years.size(); ++i) {
    const std::string description =
        journal_years ? "Empresa Tinfor " + years[i].text : std::string("Empresa Tinfor");
    companies.push_back(
        std::make_unique<CompanyBuild>(context, codes[i], HeaderBase(context, description)));
    // Each company is registered as started as soon as it is created, before any data is written.
    run.Started({years[i].text, codes[i], companies.back()->header_file()});
  }
  const RecordCounts read = CheckSources(context, source);

  std::int64_t written = 0;
  run.Guarded([&] { written = WriteCompanies(context, source, years, read, companies); });
  for (const auto& company : companies) run.Finished(*company);
  // When nothing at all was written, the run closes as empty and lists every company code made,
  // joined with ", ".
  if (written == 0) {
    std::string codes_text;
    for (const CompanyMade& made : run.outcome().companies) {
      codes_text += (codes_text.empty() ? "" : ", ") + made.code;
    }
    return run.CloseEmpty("No se ha convertido ningún dato: la empresa Tinfor " + request.number +
                          " no tiene registros.\nEmpresas vacías: " + codes_text);
  }
  return run.Close("Conversión terminada");
}

}  // namespace xfer::tinfor
