// The CCI converter as the window, the command line and `xfer list` know it.
#include <string>

#include "converters/cci/cci_probe.h"
#include "converters/cci/cci_run.h"
#include "frame/converter.h"
#include "store/text_encoding.h"

namespace xfer::cci {

namespace {

// What the chosen chart file "gEEEYYcu.dat" puts into the boxes.
void ChartChosen(const std::string& chosen, FormValues& values) {
  // The file name is whatever follows the folder's length in the chosen path; for "g00196cu.dat",
  // company is "001" and year is "96".
  const std::string folder = FolderOf(chosen);
  const std::string file = chosen.substr(folder.size());
  values.Set("source", folder);
  // Shorter names only set the folder and leave company, year and name as they were.
  if (file.size() < 6) return;
  values.Set("company", file.substr(1, 3));
  values.Set("year", file.substr(4, 2));
  // CciCompanyName returns Windows text from "pe.dat"; the box holds UTF-8, and RunCci converts a
  // typed name back to CP-1252.
  values.Set("name", Cp1252ToUtf8(CciCompanyName(folder, file.substr(1, 3), file.substr(4, 2))));
}

}  // namespace

// Each box key here must match a key read by values.Text in the run lambda below, or that box's
// value never reaches the run.
Converter Describe() {
  Converter converter;
  converter.name = "cci";
  converter.package = "CCI";
  converter.summary = "Converts a CCI company and year into a Tabulon company";
  converter.title = "xfer23";
  converter.boxes = {
      {.key = "source",
       .caption = "Datos CCI",
       .value = "c:\\Gescont2",
       .browse = Browse{.button = "?", .filter = "Datos CCI|??????CU.DAT", .chosen = ChartChosen},
       .option = {.name = "--source",
                  .help = "the CCI folder, holding \"g\" + company + year + \"cu.dat\"",
                  .placeholder = "DIR",
                  .source_path = true}},
      {.key = "company",
       .caption = "Empresa",
       .value = "001",
       .max_length = 3,
       .option = {.name = "--company",
                  .help = "the CCI company number, three digits",
                  .placeholder = "EEE",
                  .fallback = "001"}},
      {.key = "year",
       .caption = "Año",
       .value = "00",
       .max_length = 2,
       .option = {.name = "--year",
                  .help = "the year, two digits (file names, header, opening date)",
                  .placeholder = "YY",
                  .fallback = "00"}},
      {.key = "name",
       .caption = "Nombre Empresa",
       .value = "Empresa CCI",
       .option = {.name = "--name",
                  .help = "the company name (header file name); default: the name in "
                          "\"pe.dat\", else \"Empresa CCI\"",
                  .placeholder = "NAME",
                  .fallback = ""}},
  };
  converter.tabulon_caption = "Datos Tabulon";
  converter.start_caption = "Comenzar";
  converter.ends_after_conversion = true;
  converter.run = [](StoreContext& context, const FormValues& values) {
    // Braces fill CciRequest by position, so these texts must follow its field order: folder,
    // company, year, name.
    return RunCci(context, {values.Text("source"), values.Text("company"), values.Text("year"),
                            values.Text("name")});
  };
  // ProbeCci lets a folder be recognised as CCI and supplies the --source, --company and --year
  // arguments.
  converter.probe = ProbeCci;
  return converter;
}

}  // namespace xfer::cci
