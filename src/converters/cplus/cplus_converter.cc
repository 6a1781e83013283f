// The C-Plus converter as the window, the command line and `xfer list` know it.
#include "converters/cplus/cplus_probe.h"
#include "converters/cplus/cplus_files.h"
#include "converters/cplus/cplus_run.h"
#include "frame/converter.h"
#include "frame/one_company_form.h"
#include "store/stop_program.h"

namespace xfer::cplus {

namespace {

// Keys shared by the form's boxes, the folder browse callback and the run.
constexpr std::string_view kFolderBox = "folder";
constexpr std::string_view kYearBox = "year";

// The folder chosen, and the fiscal year of its EMPRESA.dat when it has one.
void FolderChosen(const std::string& folder, FormValues& values) {
  values.Set(kFolderBox, folder);
  // A StopProgram from an unreadable EMPRESA.dat is caught here, so the browse still sets the
  // folder and the year box is left as it was.
  try {
    if (const std::optional<CPlusCompany> company = ReadCPlusCompany(folder)) {
      values.Set(kYearBox, company->year);
    }
  } catch (const StopProgram&) {
    // The list says the folder cannot be read.
  }
}

}  // namespace

Converter Describe() {
  Converter converter;
  converter.name = "cplus";
  converter.package = "C Plus Contabilidad 8.1";
  converter.summary =
      "Converts the company of a C Plus Contabilidad 8.1 folder into one Tabulon company";
  converter.title = "Conversión C Plus Contabilidad 8.1";
  converter.boxes = {
      {.key = std::string(kFolderBox),
       .caption = "Directorio C-Plus",
       .browse = Browse{.title = "Directorio C-Plus", .folder = true, .chosen = FolderChosen},
       .option = {.name = "--source",
                  .help = "the C Plus folder, holding EMPRESA.dat, plan.dat, ASIENTOS.DAT and "
                          "CTA_NIF.DAT",
                  .placeholder = "DIR",
                  .source_path = true}},
      CompanyCodeBox("Empresa Tabulon"),
      {.key = std::string(kYearBox),
       .caption = "Año:",
       .max_length = 2,
       .option = {.name = "--year",
                  .help = "the fiscal year, two digits; empty: the year of EMPRESA.dat",
                  .placeholder = "YY",
                  .fallback = ""}}};
  // Only one company can be chosen, and the rows are sorted. The list is tied to the folder box
  // through `follows`, and its rows come from CPlusListRows of that box's text.
  converter.list = ChoiceList{.caption = "Empresas  disponibles",
                              .several = false,
                              .sorted = true,
                              .follows = std::string(kFolderBox),
                              .fill = [](UserPort&, const FormValues& values) {
                                return CPlusListRows(values.Text(kFolderBox));
                              }};
  converter.tabulon_caption = "Destino Tabulon";
  converter.trademark = "C-PLUS es marca registrada de C Plus Consulting C.B.";
  // The run gets the folder and year texts as typed. An empty year means the year of EMPRESA.dat,
  // as the --year help says.
  converter.run = [](StoreContext& context, const FormValues& values) {
    return ConvertCPlus(context, values, {values.Text(kFolderBox), values.Text(kYearBox)});
  };
  converter.probe = ProbeCPlus;
  return converter;
}

}  // namespace xfer::cplus
