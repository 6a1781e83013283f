// The Extra Software (Access database) converter as the window, the command line and `xfer list`
// know it.
#include <algorithm>

#include "converters/extra_access/extra_access_probe.h"
#include "converters/extra_access/extra_access_run.h"
#include "frame/access_years.h"
#include "frame/converter.h"
#include "store/stop_program.h"

namespace xfer::extra_access {

namespace {

// Used when the user supplies no database path or company name.
constexpr const char* kDefaultDatabase = "C:\\GexWin\\Datos\\Gext003\\Gext003.mdb";
constexpr const char* kDefaultName = "Empresa Extra Software";

// The years of the database at `path`, in list order. Throws StopProgram when the path names no
// database.
std::vector<YearTable> YearsOf(const std::string& path) {
  // Rejected before any attempt to open it, so a wrong path reports that no database was found.
  if (!IsAccessDatabasePath(path)) throw StopProgram(DatabaseNotFoundText(path));
  return JournalYearTables(AccessDatabase(path));
}

std::string YearLines(const std::vector<YearTable>& years) {
  // The text appended to the error when the database has no year tables at all.
  if (years.empty()) return " (no table VH0...)";
  std::string lines;
  for (const YearTable& year : years) lines += " " + year.year;
  return lines;
}

// The rows of the years named by --year, in list order. Throws UsageError for a year the
// database does not hold.
std::vector<int> ChosenYears(const std::string& path, const std::vector<std::string>& named) {
  const std::vector<YearTable> years = YearsOf(path);
  // Every named year is checked before any row is chosen, so a single unknown year stops the whole
  // selection.
  for (const std::string& year : named) {
    if (std::none_of(years.begin(), years.end(),
                     [&](const YearTable& table) { return table.year == year; })) {
      throw UsageError("--year " + year + ": no such year in " + path +
                       ", whose years are:" + YearLines(years));
    }
  }
  std::vector<int> chosen;
  // Indices follow the database's year order, not the order given on the command line. A year
  // named twice yields one index.
  for (std::size_t i = 0; i < years.size(); ++i) {
    if (std::find(named.begin(), named.end(), years[i].year) != named.end()) {
      chosen.push_back(static_cast<int>(i));
    }
  }
  return chosen;
}

}  // namespace

// Builds the converter's description, which the window, the command line and the list all read:
// its boxes, its list of years, how a run starts and how a source is probed.
Converter Describe() {
  Converter converter;
  converter.name = "extra-access";
  converter.package = "Extra Software (Access)";
  converter.summary =
      "Converts the years of an Extra Software Access database into Tabulon companies";
  converter.footer =
      "Los números de empresa se asignarán automáticamente en Tabulon.  Cada año tendrá un "
      "número de empresa distinto.";
  converter.profile = ExtraAccessProfile();
  converter.title = "Conversión Contabilidad de Extra Software";
  converter.boxes = {
      AccessDatabaseBox("Empresa Extra", kDefaultDatabase, "the Extra Software Access database"),
      {.key = "name",
       .caption = "Nombre de Empresa",
       .value = kDefaultName,
       .option = {.name = "--name",
                  .help = "base of the company names, followed by ' and the year",
                  .placeholder = "NAME",
                  .fallback = kDefaultName}}};
  // Several years may be picked, and the rows come from the database named in the "source" box.
  converter.list = ChoiceList{
      .caption = std::string(kYearListTitle),
      .several = true,
      .follows = "source",
      .fill =
          [](UserPort& port, const FormValues& values) {
            std::vector<std::string> rows;
            for (const YearTable& year : LoadYearTables(port, values.Text("source"))) {
              rows.push_back(year.year);
            }
            return rows;
          },
      .option = {.name = "--year",
                 .help = "a year of the database to convert, two digits (repeatable); each "
                         "gets the first free company code",
                 .placeholder = "YY"},
      .pick =
          [](const FormValues& values, const std::vector<std::string>& named) {
            // Maps the --year names to row indices through ChosenYears, which throws UsageError on
            // an unknown year.
            return ChosenYears(values.Text("source"), named);
          }};
  converter.tabulon_caption = "Directorio Tabulon";
  converter.status_rows = {StatusRow::kCompany, StatusRow::kFile, StatusRow::kRecords};
  converter.start_caption = "Comenzar conversión";
  converter.trademark = "Extra Software es marca registrada";
  // Set so the program ends once a conversion is done.
  converter.ends_after_conversion = true;
  // Only the source path and the name base reach the run; the picked years are not part of this
  // call.
  converter.run = [](StoreContext& context, const FormValues& values) {
    return ConvertExtraAccess(context, {values.Text("source"), values.Text("name")});
  };
  converter.probe = ProbeExtraAccess;
  return converter;
}

}  // namespace xfer::extra_access
