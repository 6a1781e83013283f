// The Tinfor C91 converter as the window, the command line and `xfer list` know it.
#include "converters/tinfor/tinfor_probe.h"
#include "converters/tinfor/tinfor_run.h"
#include "frame/converter.h"

namespace xfer::tinfor {

namespace {

// The company number in front of "ASIE" in the chosen journal's file name ("010ASIE" gives
// "010"); only the file name is cut, never the folders above it.
std::string CompanyNumberOf(const std::string& chosen) {
  // find_last_of returns npos when the path has no separator, and npos + 1 wraps to 0, so the
  // whole name is kept.
  const std::string name = chosen.substr(chosen.find_last_of("/\\") + 1);
  const std::size_t end = name.size() >= 4 ? name.size() - 4 : 0;
  const std::size_t start = end >= 3 ? end - 3 : 0;
  // The number is the three characters before the last four. "010ASIE" has size 7, so end is 3,
  // start is 0 and the result is "010". A name shorter than four characters gives an empty number.
  return name.substr(start, end - start);
}

}  // namespace

// Describes the converter with two boxes, the data folder and the company number. Choosing a
// journal file in the browse dialog fills both boxes from that file's path.
Converter Describe() {
  Converter converter;
  converter.name = "tinfor";
  converter.package = "Tinfor C91";
  converter.summary = "Converts a Tinfor C91 company into Tabulon companies, one per fiscal year";
  converter.footer =
      "The prompt rows are keyed by fiscal year: --code 98=05 makes the year 98 company 05.";
  converter.profile = TinforProfile();
  converter.title = "Conversión TINFOR C91";
  converter.boxes = {
      {.key = "folder",
       .caption = "Directorio Datos Tinfor C91",
       .value = "C:\\TINFORC\\DATOS\\",
       .browse = Browse{.title = "Buscar Directorio Datos Tinfor C91",
                        .filter = "Fichas de datos de TINFOR (???ASIE.)|???ASIE.",
                        .file_name = "???ASIE",
                        .start_folder = "C:\\tinforc\\datos",
                        .chosen =
                            [](const std::string& file, FormValues& values) {
                              values.Set("company", CompanyNumberOf(file));
                              values.Set("folder", FolderOf(file));
                            }},
       .option = {.name = "--source",
                  .help = "the Tinfor data folder",
                  .placeholder = "DIR",
                  .source_path = true}},
      {.key = "company",
       .caption = "Nº Empresa Tinfor",
       .value = "010",
       .max_length = 3,
       .option = {.name = "--company",
                  .help = "the Tinfor company number, the first three characters of its file names",
                  .placeholder = "NUMBER",
                  .fallback = "010"}}};
  converter.tabulon_caption = "Destino Tabulon";
  converter.start_caption = "Comenzar Conversión";
  converter.trademark = "TINFOR C91 es marca registrada de Tacoronte Informatica, S.A.";
  converter.prompts_codes = true;
  // The run takes the folder and company number from the form values and passes them to
  // ConvertTinfor as a TinforRequest.
  converter.run = [](StoreContext& context, const FormValues& values) {
    return ConvertTinfor(context, {values.Text("folder"), values.Text("company")});
  };
  converter.probe = ProbeTinfor;
  return converter;
}

}  // namespace xfer::tinfor
