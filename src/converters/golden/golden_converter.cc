// The Golden++ converter as the window, the command line and `xfer list` know it.
#include <string>

#include "converters/golden/golden_probe.h"
#include "converters/golden/golden_run.h"
#include "frame/converter.h"
#include "frame/settings.h"
#include "store/stop_program.h"

namespace xfer::golden {

namespace {

// Everything one source file needs, both in the window and on the command line.
struct PathBox {
  const char* key;
  const char* caption;
  const char* design_text;  // the box's text when the settings keep none
  const char* setting;
  const char* title;
  const char* file_name;
  const char* prefix;  // of the file name, which the master's path gives the others
  const char* option;
  const char* help;
};

// Order matters: PathOf and the browse callback treat index 0 as the master, and the run reads
// indexes 1 to 3 as movements, VAT and additional data.
constexpr PathBox kPathBoxes[] = {
    {"master", "Archivo Maestro ", "d:\\dgolden\\datos\\cuen_21.710", "Golden0",
     "Buscar Archivo Maestro", "cuen*.*", "cuen", "--master", "the master file of accounts"},
    {"journal", "Archivo de Moviemientos", "d:\\dgolden\\datos\\movi_21.710", "Golden1",
     "Buscar Archivo de Movimientos", "Movi*.*", "movi", "--journal",
     "the movements file (default: beside --master when given)"},
    {"vat", "Archivo de IVA", "d:\\dgolden\\datos\\ivas_21.710", "Golden2",
     "Buscar Archivo de Iva", "ivas*.*", "ivas", "--vat",
     "the VAT file (default: beside --master when given)"},
    {"extra", "Archivo de Datos Adicionales", "d:\\dgolden\\datos\\auxi_21.710", "Golden6",
     "Buscar Archivo de Datos Adicionales", "auxi*.*", "auxi", "--extra-data",
     "the additional account data file (default: beside --master when given)"},
};

// The path of the file `prefix` beside the master file `master`: the first (length - 11)
// characters of its file name, `prefix`, then the last 7 characters ("cuen_21.710" gives
// "movi_21.710"). Only the file name is cut; the folders are kept as they stand.
std::string SiblingPath(const std::string& master, std::string_view prefix) {
  // Without a slash or backslash, find_last_of gives npos, npos + 1 wraps to 0, and the whole
  // string is the name.
  const std::size_t name_at = master.find_last_of("/\\") + 1;  // npos + 1: no folder
  const std::string_view name = std::string_view(master).substr(name_at);
  // "x_cuen_21.710" (13 characters) keeps "x_", adds the prefix and the tail "_21.710", giving
  // "x_movi_21.710". A name of 11 characters or fewer keeps no leading part.
  const std::size_t kept = name.size() > 11 ? name.size() - 11 : 0;
  // The tail is capped at the name's length, so a name shorter than 7 characters is kept whole
  // after the prefix.
  const std::size_t tail = std::min<std::size_t>(7, name.size());
  return master.substr(0, name_at) + std::string(name.substr(0, kept)) + std::string(prefix) +
         std::string(name.substr(name.size() - tail));
}

// The path the settings keep for a box, else its design text.
std::string KeptPath(const PathBox& box) {
  // An empty kept value counts as none.
  const std::string kept = ReadSetting(box.setting, kPathSection);
  return kept.empty() ? box.design_text : kept;
}

// A path box's text: as given, else beside the master file given, else the kept path.
std::string PathOf(const FormValues& values, const PathBox& box) {
  // A typed path wins, then a sibling of a typed master, then the kept path. The master box itself
  // falls straight to its kept path when empty.
  const std::string given = values.Text(box.key);
  if (!given.empty()) return given;
  const std::string master = values.Text(kPathBoxes[0].key);
  if (!master.empty()) return SiblingPath(master, box.prefix);
  return KeptPath(box);
}

// Only the exact texts "1" and "2" are accepted, so " 1" or "01" stop with a usage error.
VatLayout LayoutOf(const std::string& text) {
  if (text == "1") return VatLayout::kFormat1;
  if (text == "2") return VatLayout::kFormat2;
  throw UsageError("--vat-layout takes 1 (\"Formato Iva 1\") or 2 (\"Formato Iva 2\"), not \"" +
                   text + "\"");
}

}  // namespace

Converter Describe() {
  Converter converter;
  converter.name = "golden";
  converter.package = "Golden++";
  converter.summary = "Converts one company and year of Golden++ (DOS) into a Tabulon company";
  converter.footer =
      "Given --master, the other three files are looked for beside it (cuen_21.710 gives "
      "movi_21.710, ivas_21.710, auxi_21.710); the four paths are kept in the settings.";
  converter.title = "Conversión Golden ++";
  // The lambdas hold references into kPathBoxes, which has static storage, so they stay valid
  // after Describe returns.
  for (const PathBox& path : kPathBoxes) {
    Box box{.key = path.key,
            .caption = path.caption,
            .value = path.design_text,
            .load = [&path] { return KeptPath(path); },
            .browse = Browse{.title = path.title, .filter = "Todos los archivos (*.*)|*.*", .file_name = path.file_name},
            .option = {.name = path.option,
                       .help = path.help,
                       .placeholder = "PATH",
                       .fallback = "",
                       .source_path = true}};
    // Choosing the master also rewrites the other three boxes with its siblings; choosing any
    // other file changes only its own box. Comparing addresses is how the master entry is
    // recognised.
    box.browse->chosen = [&path](const std::string& chosen, FormValues& values) {
      values.Set(path.key, chosen);
      if (&path != &kPathBoxes[0]) return;
      for (const PathBox& other : kPathBoxes) {
        if (&other != &path) values.Set(other.key, SiblingPath(chosen, other.prefix));
      }
    };
    converter.boxes.push_back(std::move(box));
  }
  // An empty code is left to the run, which takes the first free code. A typed code must be two
  // digits from 01 to 99.
  converter.boxes.push_back({.key = "code",
                             .caption = "Empresa Tabulon",
                             .max_length = 2,
                             .option = {.name = "--code",
                                        .help = "the Tabulon company code (default: the first free)",
                                        .placeholder = "CC",
                                        .fallback = ""}});
  // The name goes to the company header; its fallback matches the window's default text.
  converter.boxes.push_back({.key = "name",
                             .caption = "Nombre",
                             .value = "Empresa Golden ++",
                             .option = {.name = "--name",
                                        .help = "the company name, also its header file's name",
                                        .placeholder = "NAME",
                                        .fallback = "Empresa Golden ++"}});
  // The run rejects any year that is not exactly two digits, so "1" must be typed as "01".
  converter.boxes.push_back({.key = "year",
                             .caption = "Año",
                             .value = "01",
                             .max_length = 2,
                             .option = {.name = "--year",
                                        .help = "the two-digit year of the data",
                                        .placeholder = "YY",
                                        .fallback = "01"}});
  // The layout text becomes a VatLayout only when the run starts, so a bad value fails there and
  // not while the form is filled.
  converter.boxes.push_back(
      {.key = "layout",
       .caption = "Formato Iva (1 o 2)",
       .value = "1",
       .max_length = 1,
       .option = {.name = "--vat-layout",
                  .help = "the layout of the VAT file: 1 \"Formato Iva 1\", 2 \"Formato Iva 2\"",
                  .placeholder = "1|2",
                  .fallback = "1"}});
  converter.tabulon_caption = "Destino Tabulon";
  converter.start_caption = "Comenzar Conversión";
  converter.trademark = "Golden++ es marca registrada de Golden Soft";
  converter.ends_after_conversion = true;
  // Paths are resolved when the run starts, so an empty movements, VAT or additional-data box
  // follows a master given in the same run rather than a kept path.
  converter.run = [](StoreContext& context, const FormValues& values) {
    GoldenRequest request{.master = PathOf(values, kPathBoxes[0]),
                          .movements = PathOf(values, kPathBoxes[1]),
                          .vat = PathOf(values, kPathBoxes[2]),
                          .extra_data = PathOf(values, kPathBoxes[3]),
                          .code = values.Text("code"),
                          .name = values.Text("name"),
                          .year = values.Text("year"),
                          .layout = LayoutOf(values.Text("layout"))};
    return ConvertGolden(context, request);
  };
  converter.probe = ProbeGolden;
  return converter;
}

}  // namespace xfer::golden
