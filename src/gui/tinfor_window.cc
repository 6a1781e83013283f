/*
 * Describes one converter's form: a data folder box with a file browser and a company number box
 * of three characters. Picking a journal file fills both boxes. The run passes both values to
 * ConvertTinfor and keeps the form open afterwards.
 */
#include "converters/tinfor/tinfor_run.h"
#include "gui/converter_form.h"
#include "gui/converter_forms.h"

namespace xfer::gui {

namespace {

// The company number in front of "ASIE" in the chosen journal's file name ("010ASIE" gives
// "010"); only the file name is cut, never the folders above it.
std::string CompanyNumberOf(const std::string& chosen) {
  // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
  // taken as the name.
  const std::string name = chosen.substr(chosen.find_last_of("/\\") + 1);
  // Names shorter than four characters give an empty number; "10ASIE" gives end 2 and start 0, so
  // "10".
  const std::size_t end = name.size() >= 4 ? name.size() - 4 : 0;
  const std::size_t start = end >= 3 ? end - 3 : 0;
  return name.substr(start, end - start);
}

}  // namespace

ConverterForm TinforForm() {
  ConverterForm form;
  form.title = "Conversión TINFOR C91";
  form.boxes = {
      {.key = "folder",
       .caption = "Directorio Datos Tinfor C91",
       .value = "C:\\TINFORC\\DATOS\\",
       .browse = Browse{.title = "Buscar Directorio Datos Tinfor C91",
                        .filter = "Fichas de datos de TINFOR (???ASIE.)|???ASIE.",
                        .file_name = "???ASIE",
                        .start_folder = "C:\\tinforc\\datos",
                        .chosen =
                            [](const std::string& file, FormValues& values) {
                              // The number comes from the file name and the folder from the file's
                              // path.
                              values.Set("company", CompanyNumberOf(file));
                              values.Set("folder", FolderOf(file));
                            }}},
      {.key = "company", .caption = "Nº Empresa Tinfor", .value = "010", .max_length = 3}};
  form.tabulon_caption = "Destino Tabulon";
  form.start_caption = "Comenzar Conversión";
  form.trademark = "TINFOR C91 es marca registrada de Tacoronte Informatica, S.A.";
  form.profile = TinforProfile();
  form.run = [](StoreContext& context, const FormValues& values) {
    ConvertTinfor(context, {values.Text("folder"), values.Text("company")});
    return AfterRun::kStayOpen;
  };
  return form;
}

}  // namespace xfer::gui
