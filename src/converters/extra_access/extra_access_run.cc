/*
 * Converts the marked years of one Access database, each into its own Tabulon company.
 * ConvertExtraAccess lists the year tables, has the user mark some and cleans that answer. For
 * each year it then takes the first free company code, confirms the overwrite and calls
 * ConvertYear. ConvertYear writes the header, fills PLANC (or only the level lengths when the
 * chart table is missing) and EXTRA, and finishes with the recalculation. Progress and the final
 * message go through one shared ConversionRun.
 */
#include "converters/extra_access/extra_access_run.h"

#include <algorithm>
#include <optional>

#include "converters/extra_access/extra_access_passes.h"
#include "frame/access_fields.h"
#include "frame/conversion_run.h"
#include "platform/text_trim.h"
#include "store/company.h"
#include "store/company_build.h"
#include "store/header_record.h"
#include "store/text_encoding.h"

namespace xfer::extra_access {

namespace {

// The chart of the year whose journal is `journal_table`: "VC" in place of "VH".
std::string ChartTableOf(const std::string& journal_table) {
  // Replaces the first two characters, so "VH000398" gives "VC000398".
  return "VC" + journal_table.substr(2);
}

// Converts one year into the company `code`.
void ConvertYear(StoreContext& ctx, const AccessDatabase& database, const YearTable& year,
                 const std::string& company_name, const std::string& code, ConversionRun& run) {
  CompanyBuild build(ctx, code, HeaderBase(ctx, Utf8ToCp1252(company_name)));
  run.Started({year.year, code, build.header_file(), year.table});
  run.Guarded([&] {
    // The first month is fixed at January, and the fiscal year is the year table's two-digit year.
    build.WriteHeader([&](HeaderRecord& header) {
      header.SetText(HeaderField::kFirstMonth, "01");
      header.SetText(HeaderField::kFiscalYear, year.year);
    });
    const std::string chart = ChartTableOf(year.table);
    // Without a chart table the year still converts: a warning names the missing table, and only
    // the fixed level lengths are written before the journal.
    if (HasTable(database, chart)) {
      DoPlanContable(build, database.OpenTable(chart));
    } else {
      ctx.report.Warn(database.path().string() + ": no tiene la tabla " + chart +
                      " (plan contable del año " + year.year + ")");
      WriteLevels(build);
    }
    DoDiario(build, database.OpenTable(year.table));
    // The file and record status rows are cleared before Finish rebuilds the indexes and balances.
    ctx.port.SetStatusRow(StatusRow::kFile, "");
    ctx.port.SetStatusRow(StatusRow::kRecords, "");
    build.Finish("Recalculo");
    run.Finished(build);
  });
}

}  // namespace

ProgramProfile ExtraAccessProfile() {
  ProgramProfile profile;
  profile.recalc_insert_message_indexados = false;
  return profile;
}

RunOutcome ConvertExtraAccess(StoreContext& ctx, const ExtraAccessRequest& request) {
  ConversionRun run(ctx);
  const std::vector<YearTable> years = LoadYearTables(ctx.port, request.database);
  std::vector<std::string> rows;
  for (const YearTable& year : years) rows.push_back(year.year);
  std::vector<int> chosen =
      rows.empty() ? std::vector<int>{} : ctx.port.Choose(kYearListTitle, rows, true);
  // The answer is sorted, out-of-range rows dropped and duplicates removed, so each year converts
  // at most once and in list order: picks {3, 0, 3, 7} over four years become {0, 3}.
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::remove_if(chosen.begin(), chosen.end(),
                              [&](int i) { return i < 0 || i >= static_cast<int>(rows.size()); }),
               chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  // An empty list of years, or a cancelled or fully invalid answer, closes the run without
  // converting anything.
  if (chosen.empty()) return run.CloseEmpty("Elegir año a convertir");
  std::vector<std::string> keys;
  for (int i : chosen) keys.push_back(rows[static_cast<std::size_t>(i)]);
  run.Planned(keys);

  const AccessDatabase database(request.database);
  std::string converted;
  std::string not_converted;
  for (std::size_t n = 0; n < chosen.size(); ++n) {
    const YearTable& year = years[static_cast<std::size_t>(chosen[n])];
    ctx.port.SetStatusRow(StatusRow::kCompany, year.year);
    std::optional<std::string> failure;
    // A code is taken afresh for each year after the previous year's company was built; an empty
    // code means none is free.
    const std::string code = FreeCompanyCode(ctx);
    if (code.empty()) {
      failure = "no queda ningún código de empresa libre";
    } else {
      // The code is stored in the context before ConfirmOverwrite is asked, and it stays there for
      // the conversion.
      ctx.company_code = code;
      if (!ConfirmOverwrite(ctx)) failure = "no se sobrescribe la empresa " + code;
    }
    if (failure) {
      // The years left are not converted either: each would meet the same answer.
      for (std::size_t rest = n; rest < chosen.size(); ++rest) {
        not_converted +=
            "\n  " + years[static_cast<std::size_t>(chosen[rest])].year + ": " + *failure;
      }
      break;
    }
    // The name is the base plus " 'yy"; an empty base gives "'98" after trimming.
    const std::string name(TrimBlanks(request.company_name + " '" + year.year));
    ConvertYear(ctx, database, year, name, code, run);
    converted += "\n  " + year.year + " en la empresa " + code + " " + name;
  }
  // Any year left out marks the run for review, even when other years were converted.
  if (!not_converted.empty()) run.NeedsReview();
  const std::string not_converted_lines =
      not_converted.empty() ? "" : "\nAños no convertidos:" + not_converted;
  // With nothing converted the run still closes as empty, but it lists why each year was not
  // converted.
  if (converted.empty()) {
    return run.CloseEmpty("No se ha convertido ningún año" + not_converted_lines);
  }
  return run.Close("Proceso finalizado", {"Años convertidos:" + converted + not_converted_lines});
}

}  // namespace xfer::extra_access
