/*
 * Drives a whole conversion. It counts the journal's years, asks for one company per year, builds
 * the first company's chart and copies it to the others, then fills every company's EXTRA from the
 * journal before finishing them. Each company is built in one place and handed by pointer to the
 * journal pass. The ConversionRun records which companies started and finished, so a failure
 * inside Guarded can name the unfinished ones.
 */
#include "converters/bastos/bastos_run.h"

#include <memory>
#include <vector>

#include "converters/bastos/bastos_chart.h"
#include "converters/bastos/bastos_concepts.h"
#include "converters/bastos/bastos_journal.h"
#include "converters/bastos/bastos_records.h"
#include "converters/bastos/bastos_years.h"
#include "frame/conversion_run.h"
#include "frame/copy_company_file.h"
#include "frame/file_pass.h"
#include "frame/source_check.h"
#include "store/company.h"
#include "store/header_record.h"
#include "store/target_fields.h"
#include "store/text_encoding.h"

namespace xfer::bastos {

namespace {

constexpr std::string_view kDialogTitle = "Destino para Empresas Abacor";

// The header of every company: the chart's levels, the first month "01" and the company's year.
void WriteBastosHeader(CompanyBuild& company, const ChartHeader& chart, int year) {
  // Every company gets the same level lengths from the chart. Only the fiscal year differs between
  // companies.
  company.WriteHeader([&](HeaderRecord& header) {
    header.SetText(HeaderField::kLevelLengths, chart.level_lengths);
    header.SetText(HeaderField::kAccountLength, chart.account_length);
    header.SetFirstMonth(1);
    header.SetFiscalYear(year);
  });
}

// The name of a row's company, in Windows-1252: as typed, or the proposed name when nothing of it
// can name a file.
std::string CompanyName(const PromptRow& row, int year) {
  if (row.name) {
    std::string name = Utf8ToCp1252(*row.name);
    // A typed name that CleanFileName reduces to nothing is replaced by the proposed name. For
    // example, for 1995 that is "Empresa Bastos '95".
    if (!CleanFileName(name).empty()) return name;
  }
  return "Empresa Bastos '" + YearDigits(year);
}

}  // namespace

RunOutcome ConvertBastos(StoreContext& context, const BastosFiles& files) {
  // This check comes first, so a missing journal stops the run before any dialog opens.
  RequireSourceFile(files.journal, "el fichero de movimientos");
  ConversionRun run(context);
  FilePass journal(context.port, files.journal, {.record_length = kJournalRecord});
  const JournalYears years = CountJournalYears(journal);
  if (years.lines.empty()) {
    // An empty file and a file with only unconvertible dates get different messages, chosen by the
    // record total.
    return run.CloseEmpty(
        journal.total() == 0
            ? "El fichero de movimientos " + journal.name() + " no tiene apuntes."
            : "El fichero de movimientos " + journal.name() +
                  " no tiene ningún apunte con fecha convertible (del 1-1-1937 al 31-12-2099): "
                  "no se ha convertido nada.");
  }
  const std::vector<PromptRow> rows =
      run.AskRows(kDialogTitle, CompanyRows(years, context.data_folder), "año");
  // When no rows come back, the run ends with its outcome so far and no company is touched.
  if (rows.empty()) return run.outcome();
  std::vector<std::string> codes;
  std::vector<std::string> keys;
  for (const PromptRow& row : rows) {
    codes.push_back(row.value);
    keys.push_back(row.key);
  }
  // Confirmation comes before any build, so a refusal leaves existing companies untouched.
  if (!run.ConfirmCodes(codes)) return run.outcome();
  run.Planned(keys);
  const bool concept_list = context.port.Option(kConceptsCaption, false);

  FilePass chart(context.port, files.chart, {.record_length = kChartRecord});
  FilePass master(context.port, files.master, {.record_length = kMasterRecord});
  CheckFilePass(context.report, chart, true);
  CheckFilePass(context.report, master, true);
  CheckFilePass(context.report, journal, true);
  const SourceFile concepts_file(files.journal.parent_path() / "CONCEPTO");
  // The concepts file is checked as optional (false); a missing file only yields an empty
  // ConceptTable.
  CheckSource(context.report, concepts_file, false);
  const ConceptTable concepts(concepts_file.path());

  std::vector<int> year_of_row;
  // Rows come from CompanyRows in the same increasing year order as years.lines, so index k of
  // `rows` matches index k here.
  for (const auto& [year, lines] : years.lines) year_of_row.push_back(year);
  std::vector<std::unique_ptr<CompanyBuild>> builds;
  std::vector<YearCompany> companies;
  run.Guarded([&] {
    // Set only while building the first company, then reused for every later header.
    ChartHeader chart_header;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const int year = year_of_row[k];
      // Each header is written before the next company picks its header file, so that two
      // companies of one name never share one.
      builds.push_back(std::make_unique<CompanyBuild>(
          context, codes[k], HeaderBase(context, CompanyName(rows[k], year))));
      CompanyBuild& company = *builds.back();
      run.Started({keys[k], codes[k], company.header_file()});
      if (k == 0) {
        chart_header = ConvertBastosChart(company, chart, master);
      } else {
        // A later company takes the first company's PLANC as copied. It is opened without emptying
        // it and closed again, instead of rerunning the chart conversion.
        CopyCompanyTable(context, kPlanc, builds.front()->code(), company.code());
        company.Fill(kPlanc, kFillSlot, /*empty_first=*/false);
        company.CloseAll();
      }
      WriteBastosHeader(company, chart_header, year);
      for (const FilePass* pass : {&chart, &master, &journal}) {
        // Each company's tally records the totals of all three source files.
        company.tally().Read(pass->name(), pass->total());
      }
      companies.push_back({year, &company});
    }
    // The journal runs only after every company exists, because one pass may write into several
    // companies.
    ConvertBastosJournal(companies, journal, concepts);
    if (concept_list) WriteConceptList(context.program_folder, concepts, context.report);
    for (const YearCompany& company : companies) {
      company.company->Finish("Recalculo apuntes " + YearDigits(company.year));
      // The gauge is reset after each company's recalculation.
      context.port.Gauge(-1);
      run.Finished(*company.company);
    }
  });
  return run.Close("Conversión terminada");
}

}  // namespace xfer::bastos
