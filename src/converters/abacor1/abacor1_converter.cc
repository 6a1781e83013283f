// The Abacor 1.xx converter as the window, the command line and `xfer list` know it.
#include <algorithm>
#include <filesystem>

#include "converters/abacor1/abacor1_probe.h"
#include "converters/abacor1/abacor1_companies.h"
#include "converters/abacor1/abacor1_run.h"
#include "converters/abacor1/abacor1_settings.h"
#include "converters/abacor1/entry_models.h"
#include "frame/converter.h"
#include "platform/paths.h"
#include "store/stop_program.h"
#include "store/text_encoding.h"

namespace xfer::abacor1 {

namespace {

// The lines naming the companies of `folder`, for a usage error.
std::string CompanyLines(const std::vector<AbacorCompany>& companies) {
  // An empty list still yields a line, so the error message never ends at its colon.
  if (companies.empty()) return "\n  (no TOTALnn file)";
  std::string lines;
  // Rows hold Windows-1252 bytes, so they are converted to UTF-8 for the message.
  for (const AbacorCompany& company : companies) lines += "\n  " + Cp1252ToUtf8(company.row());
  return lines;
}

// The row of the company named by its code. None named: no row (the run says there is no
// company to convert). Throws StopProgram naming the data folder when it does not exist,
// UsageError for more than one code and for a code that is not in the list.
std::vector<int> ChosenCompany(const FormValues& values, const std::vector<std::string>& codes) {
  const std::filesystem::path folder = FoldersOf(values).data;
  // The folder is checked before the code, so a missing data folder stops the program even when no
  // --company was given.
  if (!std::filesystem::is_directory(ResolvePath(folder))) {
    throw StopProgram("No existe el directorio de datos Abacor " + folder.string());
  }
  // Without a code, the selection is empty.
  if (codes.empty()) return {};
  if (codes.size() > 1) throw UsageError("--company: one company is converted at a time");
  const std::vector<AbacorCompany> companies = ListCompanies(folder);
  for (std::size_t i = 0; i < companies.size(); ++i) {
    // The code is compared with SameName, and the index returned is its position in ListCompanies'
    // row order.
    if (SameName(companies[i].code, codes.front())) return {static_cast<int>(i)};
  }
  // An unknown code gets a message listing every company found, one row per line, for example
  // "--company 07: no TOTAL07 in DIR, whose companies are:" followed by the rows.
  throw UsageError("--company " + codes.front() + ": no TOTAL" + codes.front() + " in " +
                   folder.string() + ", whose companies are:" + CompanyLines(companies));
}

// The Abacor program folder of the chosen Abacor.exe, and its "DATOS" folder as data folder when
// there is one.
void ProgramChosen(const std::string& file, FormValues& values) {
  const std::string program = FolderOf(file);
  values.Set(kProgramKey, program);
  // When the program folder holds a DATOS directory, the data box takes it; otherwise it takes the
  // program folder itself.
  const std::filesystem::path datos = ResolvePath(JoinPath(program, "DATOS"));
  values.Set(kSourceKey, std::filesystem::is_directory(datos) ? datos.string() : program);
}

}  // namespace

// Assembles the converter's description: the variant group, the two folder boxes, the company
// list, the side task, and the run and probe functions.
Converter Describe() {
  Converter converter;
  converter.name = "abacor1";
  converter.package = "Abacor 1.xx";
  converter.summary = "Copies an Abacor 1.xx (or Velmar) company into a new Tabulon company";
  converter.footer =
      "The new company takes the first free code of the data folder. The folders' defaults come "
      "from the settings file's WIN.INI sections: [Abacor] DIRECTORY and DATOS_DIR; [intl] "
      "icurrdigits gives the decimals of the VAT amounts worked out. --models copies the entry "
      "models of [Abacor] DIRECTORY + Modelo/ into the folder of the setting Modelo_Dir of "
      "section [SOFTWARE\\RMX\\Tabulon\\Modelos\\].";
  converter.title = "Conversión Abacor 1.XX a Tabulon";
  // One group of three buttons; choosing one calls ChooseVersion, which the help says proposes
  // both folders.
  converter.option_groups = {
      {.key = std::string(kVariantKey),
       .caption = "Versión",
       .buttons = {{"Abacor 1.5x", std::string(kVersion15)},
                   {"Abacor 1.0x", std::string(kVersion10)},
                   {"Velmar", std::string(kVelmar)}},
       .chosen = ChooseVersion,
       .option = {.name = "--variant",
                  .help = "the version of the source, which proposes the two folders",
                  .placeholder = "V"}}};
  // Browsing to Abacor.exe in the program box runs ProgramChosen, which fills both folder boxes
  // from the file's folder.
  converter.boxes = {
      {.key = std::string(kProgramKey),
       .caption = "Directorio",
       .value = "C:\\Abacor",
       .browse = Browse{.title = "Abacor.exe",
                        .filter = "Abacor.exe|Abacor.exe",
                        .file_name = "Abacor.exe",
                        .chosen = ProgramChosen},
       .option = {.name = "--abacor-program",
                  .help = "the Abacor program folder, holding the .TBL definitions (default: "
                          "WIN.INI [Abacor] DIRECTORY)",
                  .placeholder = "DIR",
                  .fallback = "",
                  .source_path = true}},
      {.key = std::string(kSourceKey),
       .caption = "Directorio Datos",
       .value = "C:\\Abacor\\DATOS\\",
       .browse = Browse{.title = "Directorio Datos", .folder = true},
       .option = {.name = "--source",
                  .help = "the Abacor data folder, holding TOTALnn and the tables (default: "
                          "WIN.INI [Abacor] DATOS_DIR, or the program folder's Datos)",
                  .placeholder = "DIR",
                  .fallback = "",
                  .source_path = true}}};
  // The list follows the data box: CompanyRows fills it from that folder's text, one company may
  // be chosen, and --company is turned into a row by ChosenCompany.
  converter.list = ChoiceList{
      .caption = std::string(kCompanyListTitle),
      .several = false,
      .sorted = true,
      .follows = std::string(kSourceKey),
      .fill = [](UserPort&,
                 const FormValues& values) { return CompanyRows(values.Text(kSourceKey)); },
      .option = {.name = "--company",
                 .help = "the code of the Abacor company to convert (the nn of TOTALnn)",
                 .placeholder = "CC"},
      .pick = ChosenCompany};
  converter.tabulon_caption = "Destino Tabulon";
  converter.start_caption = "Comenzar Conversión";
  // --models runs ConvertEntryModels on the store context instead of converting a company; the
  // form values are not used.
  converter.side_task = SideTask{
      .caption = "Convertir Apuntes Modelo",
      .option = {.name = "--models",
                 .help = "convert the entry models instead of a company (the models button)"},
      .run = [](StoreContext& context, const FormValues&) { return ConvertEntryModels(context); }};
  converter.trademark = "Abacor y Velmar son marcas registradas de sus propietarios";
  converter.run = RunAbacor1;
  converter.probe = ProbeAbacor1;
  return converter;
}

}  // namespace xfer::abacor1
