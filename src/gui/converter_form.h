// The description of a converter's window: everything that differs from one converter to another.
//
// The common window (ConverterWindow) lays the description out top to bottom: the source boxes,
// each with its caption and an optional browse button; the choice list; the tick boxes; the
// Tabulon folder box (filled from the setting "Datos_dir"); the status line or captioned status
// rows; the gauge; the start and exit buttons; the trademark note. The start button runs `run`
// on a worker thread, so the window keeps redrawing; the run talks to the user only through the
// StoreContext's UserPort, whose calls the window carries out on its own thread.
//
// Adding a converter's window takes two files. The window, src/gui/<package>_window.cc:
//
//   #include "converters/tinfor/run.h"
//   #include "gui/converter_form.h"
//
//   namespace xfer::gui {
//   ConverterForm TinforForm() {
//     ConverterForm form;
//     form.title = "Conversión TINFOR C91";
//     form.boxes = {
//         {.key = "folder", .caption = "Directorio Datos Tinfor C91",
//          .value = "C:\\TINFORC\\DATOS\\",
//          .browse = Browse{.title = "Buscar Directorio Datos Tinfor C91",
//                           .filter = "Fichas de datos de TINFOR (???ASIE.)|???ASIE.",
//                           .file_name = "???ASIE",
//                           .start_folder = "C:\\tinforc\\datos",
//                           .chosen = [](const std::string& file, FormValues& values) {
//                             values.Set("company", file.substr(file.size() - 7, 3));
//                             values.Set("folder", FolderOf(file));
//                           }}},
//         {.key = "company", .caption = "Nº Empresa Tinfor", .value = "010", .max_length = 3}};
//     form.tabulon_caption = "Destino Tabulon";
//     form.start_caption = "Comenzar Conversión";
//     form.trademark = "TINFOR C91 es marca registrada de Tacoronte Informatica, S.A.";
//     form.run = [](StoreContext& context, const FormValues& values) {
//       RunTinfor(context, values.Text("folder"), values.Text("company"));
//       return AfterRun::kStayOpen;
//     };
//     return form;
//   }
//   }  // namespace xfer::gui
//
// (its declaration is already in src/gui/converter_forms.h), and the program, src/apps/xfer01.cc:
//
//   #include "gui/converter_forms.h"
//   #include "gui/converter_window.h"
//
//   int main(int argc, char** argv) {
//     return xfer::gui::RunConverter(argc, argv, xfer::gui::TinforForm);
//   }
//
// RunConverter calls the form function once the application exists, so a form that needs the
// command line reads it from QCoreApplication::arguments().
//
// A window with a folder chooser and a list of companies (ContaPlus) describes them so:
//
//   form.boxes = {{.key = "folder", .caption = "Directorio ContaPlus", .value = "c:\\contaplus",
//                  .browse = Browse{.title = "Directorio ContaPlus", .folder = true}}};
//   form.list = ChoiceList{.caption = "Empresas  disponibles", .several = true, .sorted = true,
//                          .follows = "folder",
//                          .fill = [](UserPort& port, const FormValues& values) {
//                            return ListCompanies(port, values.Text("folder"));
//                          }};
//   form.ticks = {{.caption = "Version 7 y posterior", .visible = false}};
//   form.status_captions = {"Empresa:", "Fichero:", "Registros:"};
//
// and its run asks port.Choose(...) for the companies, which the window answers with the rows
// selected in its list, and port.Option("Version 7 y posterior", flag), which it answers with the
// tick box. SetStatus("Fichero: CTA") shows "CTA" beside the caption "Fichero:"; any other status
// text goes to the status line.
//
// All texts are UTF-8.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/program_profile.h"
#include "store/store_context.h"
#include "store/user_port.h"

namespace xfer::gui {

// The key of the Tabulon folder box among the form's values.
inline constexpr std::string_view kTabulonBox = "tabulon";

// The texts of the window's boxes, by key.
class FormValues {
 public:
  // The text of box `key`; empty when there is no such box.
  std::string Text(std::string_view key) const;
  void Set(std::string_view key, std::string text);

  const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

// The folder part of a chosen file, ending with a separator: "/data/tinfor/010asie" gives
// "/data/tinfor/".
std::string FolderOf(std::string_view file);

// What a chosen file or folder puts into the boxes. `chosen` is the full path, UTF-8.
using BrowseAction = std::function<void(const std::string& chosen, FormValues& values)>;

// The button beside a box that opens a file dialog (or a folder chooser).
struct Browse {
  std::string button = "Examinar";  // "Examinar" or "?"
  std::string title{};              // the dialog's title
  bool folder = false;              // a folder chooser instead of a file dialog
  // The file dialog's filter as the converter names it: "Text|patterns|Text|patterns", patterns
  // separated by ";". A pattern ending in "." matches names without an extension.
  std::string filter{};
  std::string file_name{};  // the file name proposed in the dialog
  std::string
      start_folder{};  // where the first browse starts; later ones start where the last ended
  // Default: the chosen file's folder (FolderOf), or the chosen folder, goes into the box.
  BrowseAction chosen{};
};

// One captioned text box.
struct Box {
  std::string key{};      // the name of its value in FormValues
  std::string caption{};  // the label before it
  std::string value{};    // the text at load
  int max_length = 0;     // at most this many characters; 0: no limit
  std::optional<Browse> browse{};
};

// A list of items to choose from (companies of a folder), filled from the boxes at load and
// whenever the box `follows` changes.
struct ChoiceList {
  std::string caption{};  // the frame's title
  bool several = true;    // several rows may be selected
  bool sorted = false;    // rows shown in text order
  std::string follows{};  // key of the box whose change fills the list again; empty: only at load
  // The rows. Runs on the window's thread; `port` shows messages over the window.
  std::function<std::vector<std::string>(UserPort& port, const FormValues& values)> fill{};
};

// A tick box, answered to the run's port.Option(caption, ...).
struct Tick {
  std::string caption{};
  bool value = false;
  bool visible = true;
};

enum class AfterRun { kStayOpen, kEndProgram };

// The converter's run. `context` comes with its port (the window's), the profile of the form, the
// program folder (setting "Directory") and the data folder (the Tabulon box); `values` are the
// boxes' texts as the start button found them. StopProgram ends the program after its message.
using RunFunction = std::function<AfterRun(StoreContext& context, const FormValues& values)>;

struct ConverterForm {
  std::string title{};
  std::vector<Box> boxes{};
  std::optional<ChoiceList> list{};
  std::vector<Tick> ticks{};
  std::string tabulon_caption = "Destino Tabulon";
  // Captioned status rows ("Fichero:"), shown above the status line.
  std::vector<std::string> status_captions{};
  std::string start_caption = "Comenzar Conversión";
  std::string exit_caption = "Salir";
  std::string trademark{};
  ProgramProfile profile{};
  RunFunction run{};
};

}  // namespace xfer::gui
