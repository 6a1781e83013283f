// The Abacor 2000 Office converter as the window, the command line and `xfer list` know it.
#include <string>
#include <vector>

#include "converters/abacor2000/abacor2000_probe.h"
#include "converters/abacor2000/abacor2000_run.h"
#include "converters/abacor2000/abacor2000_source.h"
#include "frame/converter.h"
#include "store/stop_program.h"

namespace xfer::abacor2000 {

namespace {

// Rows for the year list. A database box that is empty or still holds a pattern such as the
// browse's "*.mdb" gives no rows. An unreadable database shows its message and gives no rows
// instead of ending the program.
std::vector<std::string> YearRows(UserPort& port, const std::string& database) {
  if (database.empty() || database.find('*') != std::string::npos) return {};
  try {
    return ListYears(database);
  } catch (const StopProgram& unreadable) {
    port.ShowMessage(unreadable.what(), "", Icon::kCritical, Buttons::kOk);
    return {};
  }
}

// The row of the year named; none when no year is named (the run then asks for one).
std::vector<int> ChosenYear(const std::string& database, const std::vector<std::string>& named) {
  // No --year is not an error: the run then asks for a year through the port.
  if (named.empty()) return {};
  if (named.size() > 1) throw UsageError("--year: one year is converted at a time");
  const std::vector<std::string> years = ListYears(database);
  // The match is on exact text against the listed years: with years {"2000", "2001"}, "--year
  // 2001" picks row 1.
  for (std::size_t i = 0; i < years.size(); ++i) {
    if (years[i] == named[0]) return {static_cast<int>(i)};
  }
  // The error lists the database's years, or " none" when it has none.
  std::string listed;
  for (const std::string& year : years) listed += " " + year;
  throw UsageError("--year " + named[0] + ": not a year of " + database +
                   "; its years:" + (listed.empty() ? " none" : listed));
}

}  // namespace

Converter Describe() {
  Converter converter;
  converter.name = "abacor2000";
  converter.package = "Abacor 2000 Office";
  converter.summary =
      "Converts a fiscal year of an Abacor 2000 Office database into a Tabulon company";
  converter.footer =
      "The company gets the first free code of the data folder; nothing is asked. --program is the "
      "folder of the VAT-type file IVA03.QXF.";
  converter.title = "xfer22";
  // The database box. Its browse callback sets the value only for a non-empty choice, so a
  // cancelled browse leaves the box as it was.
  converter.boxes = {{.key = "database",
                      .caption = "Empresa Abacor 2000 Office",
                      .browse = Browse{.button = "?",
                                       .filter = "*.mdb|*.mdb",
                                       .file_name = "*.mdb",
                                       .chosen =
                                           [](const std::string& chosen, FormValues& values) {
                                             if (!chosen.empty()) values.Set("database", chosen);
                                           }},
                      .option = {.name = "database",
                                 .help = "the company's database, DB.mdb",
                                 .placeholder = "FILE",
                                 .source_path = true}}};
  // The year list is filled from the database box's text through YearRows. On the command line,
  // pick turns --year into that list's row through ChosenYear.
  converter.list = ChoiceList{
      .caption = std::string(kYearsCaption),
      .several = false,
      .follows = "database",
      .fill = [](UserPort& port,
                 const FormValues& values) { return YearRows(port, values.Text("database")); },
      .option = {.name = "--year",
                 .help = "the fiscal year to convert, as listed (column 0 of \"Ejercicios\")",
                 .placeholder = "YYYY"},
      .pick =
          [](const FormValues& values, const std::vector<std::string>& named) {
            return ChosenYear(values.Text("database"), named);
          }};
  // Each tick's caption matches one that RunAbacor2000 reads back through port.Option, so a
  // caption changed here must change there as well.
  converter.ticks = {
      {.caption = std::string(kIgicCaption),
       .option = {.name = "--igic",
                  .help = "the company pays IGIC: VAT books T and C, not S and R"}},
      {.caption = std::string(kCopyTypesCaption),
       .option = {.name = "--copy-vat-types",
                  .help = "write the database's VAT types into IVA03.QXF of the program folder"}},
      {.caption = std::string(kByTypeCaption),
       .option = {.name = "--vat-by-type",
                  .help = "map VAT types by their number instead of by their rates"}}};
  converter.tabulon_caption = "Directorio Destino Tabulon";
  converter.start_caption = "Comenzar Conversión";
  converter.exit_caption = "Salir";
  converter.trademark = "Abacor 2000 Office es marca registrada de RMX";
  converter.ends_after_conversion = true;
  // Only the database text is passed on; the year and the ticks reach the run through the port by
  // their captions.
  converter.run = [](StoreContext& context, const FormValues& values) {
    return RunAbacor2000(context, values.Text("database"));
  };
  converter.probe = ProbeAbacor2000;
  return converter;
}

}  // namespace xfer::abacor2000
