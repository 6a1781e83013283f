// The Extra Software DOS converter as the window, the command line and `xfer list` know it.
#include <algorithm>

#include "converters/extra_dos/extra_dos_probe.h"
#include "converters/extra_dos/extra_dos_companies.h"
#include "converters/extra_dos/extra_dos_run.h"
#include "frame/converter.h"
#include "frame/source_values.h"
#include "store/stop_program.h"

namespace xfer::extra_dos {

namespace {

// The row of the company numbered `number` in the list of `folder`. Throws UsageError when none
// is named (the companies are listed) or when the folder has no such company.
std::vector<int> ChosenCompany(const std::string& folder, const std::vector<std::string>& named) {
  const ExtraDosCompanyList list = ListEmpresas(folder);
  // Only an invalid folder stops the program; "NO HAY EMPRESAS" falls through with an empty list.
  if (list.message == "DIRECTORIO NO VALIDO") throw StopProgram("DIRECTORIO NO VALIDO: " + folder);
  std::string rows;
  for (const ExtraDosCompany& company : list.companies)
    rows += "\n  " + company.number + "  " + company.name;
  // With no --company, an empty folder returns no row so the run closes by itself; otherwise the
  // error lists each number and name.
  if (named.empty()) {
    if (list.companies.empty()) return {};  // the run says "Elegir empresa a convertir"
    throw UsageError("choose the company to convert with --company NN; the companies of " + folder +
                     ":" + rows);
  }
  // More than one --company value is refused before any number is checked.
  if (named.size() > 1) throw UsageError("--company: one company is converted per run");
  const std::string& number = named.front();
  // The number must be one or two digits, and comparison is by numeric value, so "3" and "03" both
  // match the company "03".
  const bool digits =
      !number.empty() && number.size() <= 2 &&
      std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  // The first company with that value wins; a number that is not digits skips the loop and falls
  // through to the error.
  for (std::size_t i = 0; digits && i < list.companies.size(); ++i) {
    if (FieldNumber(list.companies[i].number) == FieldNumber(number)) return {static_cast<int>(i)};
  }
  // The error either lists the folder's companies or says the folder holds none.
  throw UsageError(
      "--company " + number + ": no such company in " + folder +
      (rows.empty() ? std::string(", which holds none") : ", whose companies are:" + rows));
}

}  // namespace

// Describes the form: the folder box, optional code and year boxes, and a single-choice sorted
// company list that follows the folder and is filled from it.
Converter Describe() {
  Converter converter;
  converter.name = "extra-dos";
  converter.package = "Extra Software (DOS)";
  converter.summary = "Converts one company of Extra Software's DOS files into a Tabulon company";
  converter.title = "Conversión Contabilidad General II (3.3) de Extra Software";
  converter.boxes = {
      {.key = "folder",
       .caption = "Directorio Extra Software",
       .value = "c:\\conta\\datos01",
       .browse = Browse{.title = "Directorio Extra Software", .folder = true},
       .option = {.name = "--source",
                  .help = "the Extra Software folder, holding the empre, maest, movim, REIVA and "
                          "AMORT files",
                  .placeholder = "DIR",
                  .fallback = "c:\\conta\\datos01",
                  .source_path = true}},
      {.key = "code",
       .caption = "Numero Empresa:",
       .max_length = 2,
       .option = {.name = "--code",
                  .help = "the Tabulon company code (\"00\" becomes \"99\"); empty: the number "
                          "of the chosen company",
                  .placeholder = "CC",
                  .fallback = ""}},
      {.key = "year",
       .caption = "Año:",
       .max_length = 2,
       .option = {.name = "--year",
                  .help = "the fiscal year, two digits; empty: the year of the chosen company's "
                          "empre file, else 96",
                  .placeholder = "YY",
                  .fallback = ""}}};
  // Setting several to false matches ChosenCompany, which returns at most one row.
  converter.list = ChoiceList{
      .caption = std::string(kCompanyListTitle),
      .several = false,
      .sorted = true,
      .follows = "folder",
      .fill = [](UserPort&,
                 const FormValues& values) { return ExtraDosListRows(values.Text("folder")); },
      .option = {.name = "--company",
                 .help = "the number of the company to convert (bytes 1-2 of its empre file); "
                         "without it, the companies are listed",
                 .placeholder = "NN"},
      .pick =
          [](const FormValues& values, const std::vector<std::string>& named) {
            // A command-line pick is checked against a fresh listing of the folder as typed.
            return ChosenCompany(values.Text("folder"), named);
          }};
  converter.tabulon_caption = "Directorio Tabulon";
  converter.status_rows = {StatusRow::kCompany, StatusRow::kFile, StatusRow::kRecords};
  converter.start_caption = "Comenzar conversión";
  converter.ends_after_conversion = true;
  // The run gets folder, code and year as typed; by the option help, an empty code or year falls
  // back to the chosen company's number or its empre year.
  converter.run = [](StoreContext& context, const FormValues& values) {
    return RunExtraDos(context, {values.Text("folder"), values.Text("code"), values.Text("year")});
  };
  converter.probe = ProbeExtraDos;
  return converter;
}

}  // namespace xfer::extra_dos
