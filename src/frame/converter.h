// The description of one converter, from which its window, its `xfer` subcommand, its line in
// `xfer list`, its summary lines and its program are all derived.
//
// Each src/converters/<package>/ folder defines one function returning its Converter, and
// src/converters/registry.h lists it in one line. The window lays the description out top to
// bottom: the boxes (each with its caption and an optional browse button), the choice list, the
// tick boxes, the frames of option buttons, the Tabulon folder box, the status rows, the gauge,
// the start button, the side task's button and the exit button, the trademark note. The command
// line gives every box an option of its own (`option`), the list an option naming the rows to
// choose, every tick a flag, every frame of option buttons an option taking one of their values,
// the side task a flag.
//
// The run talks to the user only through the StoreContext's UserPort. It answers what it made in
// a RunOutcome; a StopProgram ends the program after its message.
//
// All texts are UTF-8.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frame/source_probe.h"
#include "store/company_tally.h"
#include "store/program_profile.h"
#include "store/store_context.h"
#include "store/user_port.h"

namespace xfer {

// A value given to the run that cannot be used (a list row that does not exist, a missing
// required box): the command line answers it with a usage error, the window with a message.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The key of the Tabulon folder box among the form's values.
inline constexpr std::string_view kTabulonBox = "tabulon";

// The texts of the window's boxes (or of the options standing for them), by key.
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
  std::string file_name{};     // the file name proposed in the dialog
  std::string start_folder{};  // where the first browse starts; later ones where the last ended
  // Default: the chosen file's folder (FolderOf), or the chosen folder, goes into the box.
  BrowseAction chosen{};
};

// The command-line option standing for a box, a list or a tick.
struct Option {
  std::string name{};         // "--source"
  std::string help{};         // one line for --help
  std::string placeholder{};  // what the value holds: "DIR", "NUMBER"; none for a flag
  // The value when the option is not given; none: the option is required when it has a box.
  std::optional<std::string> fallback{};
  // The value when the option is not given, worked out from the other boxes' values (given or
  // fallen back), as the window's browse derives one path from another; nothing keeps
  // `fallback`.
  std::function<std::optional<std::string>(const FormValues& values)> derive{};
  // The value names a source folder or file, only ever read: the command line refuses a data
  // folder that is that folder or lies inside it.
  bool source_path = false;
};

// One captioned text box.
struct Box {
  std::string key{};      // the name of its value in FormValues
  std::string caption{};  // the label before it
  std::string value{};    // the text at load
  // When given, the text at load instead of `value`, worked out as the window opens (a path the
  // settings keep). Runs on the window's thread.
  std::function<std::string()> load{};
  int max_length = 0;     // at most this many characters; 0: no limit
  std::optional<Browse> browse{};
  Option option{};
};

// A list of items to choose from (companies of a folder), filled from the boxes at load and
// whenever the box `follows` changes.
struct ChoiceList {
  std::string caption{};  // the frame's title, and the title the run gives port.Choose
  bool several = true;    // several rows may be selected
  bool sorted = false;    // rows shown in text order
  std::string follows{};  // key of the box whose change fills the list again; empty: only at load
  // The rows. Runs on the window's thread; `port` shows messages over the window.
  std::function<std::vector<std::string>(UserPort& port, const FormValues& values)> fill{};
  // The command line: the option naming the rows to choose (repeatable), and how its values
  // become row indexes, in list order. Throws UsageError for a value that names no row, or when
  // rows must be named and none is; StopProgram when the rows cannot be read.
  Option option{};
  std::function<std::vector<int>(const FormValues& values, const std::vector<std::string>& named)>
      pick{};
};

// A tick box, answered to the run's port.Option(caption, ...); on the command line a flag.
struct Tick {
  std::string caption{};
  bool value = false;
  bool visible = true;
  // Not a box: the window asks the caption as a Yes/No question each time the run calls
  // port.Option; on the command line the flag answers Yes every time, its absence No.
  bool asked = false;
  Option option{};
};

// One option button of a group.
struct OptionButton {
  std::string caption{};  // "Abacor 1.5x"
  std::string value{};    // the form's text when it is chosen, and the command line's value: "1.5x"
};

// A frame of option buttons of which one is chosen; the chosen button's value is the form's text
// under `key`. On the command line, an option taking one of the buttons' values (`option`;
// without it, the initial button).
struct OptionGroup {
  std::string key{};
  std::string caption{};  // the frame's title
  std::vector<OptionButton> buttons{};
  int initial = 0;  // the button chosen at load
  // What choosing a button does to the boxes in the window (the folders it proposes); none:
  // nothing.
  std::function<void(const std::string& value, FormValues& values)> chosen{};
  Option option{};
};

// A Tabulon company a run wrote.
struct CompanyMade {
  std::string key{};   // what it was made from: a year, a source company
  std::string code{};  // its Tabulon company code
  std::filesystem::path header_file{};
  std::string source_note{};  // where its source was read, when that is worth saying
  CompanyTally tally{};       // what was read, written and skipped: set when it was finished
};

// What a run answers.
struct RunOutcome {
  std::vector<CompanyMade> companies{};  // in the order written
  bool converted = false;  // the run reached its closing message with something converted
  // A converted run left something to review: records skipped, sources damaged, unreadable or
  // missing, companies not converted.
  bool to_review = false;
};

// The converter's run. `context` comes with its port, the profile of the converter, the program
// folder and the data folder; `values` are the boxes' texts as the start button found them.
using RunFunction = std::function<RunOutcome(StoreContext& context, const FormValues& values)>;

// A further button beside the start button that runs another task of the converter on the same
// form (converting a package's side files). On the command line, the flag `option` runs it
// instead of the conversion, without the list's choice; its run gets no data folder when
// `needs_data_folder` is false.
struct SideTask {
  std::string caption{};
  Option option{};
  bool needs_data_folder = false;
  RunFunction run{};
};

struct Converter {
  // `xfer list`, `xfer --help`.
  std::string name{};     // the subcommand: "tinfor"
  std::string program{};  // the window program ("xfer01"), set by the registry
  std::string package{};  // the source package read: "Tinfor C91"
  std::string summary{};  // one line for `xfer --help`
  std::string footer{};   // more help under the options of the subcommand
  ProgramProfile profile{};

  // The window.
  std::string title{};
  std::vector<Box> boxes{};
  std::optional<ChoiceList> list{};
  std::vector<Tick> ticks{};
  std::vector<OptionGroup> option_groups{};
  std::string tabulon_caption = "Destino Tabulon";
  // Captioned status rows, shown above the status line.
  std::vector<StatusRow> status_rows{};
  std::string start_caption = "Comenzar Conversión";
  std::string exit_caption = "Salir";
  std::optional<SideTask> side_task{};
  std::string trademark{};
  // The window ends after a run that converted; otherwise it stays open for another.
  bool ends_after_conversion = false;
  // Prompt rows the command line's --code KEY=CODE answers.
  bool prompts_codes = false;
  // Prompt rows with name boxes, which the command line's --name KEY=TEXT answers.
  bool prompts_names = false;

  RunFunction run{};

  // How sure the converter is that its package wrote a folder or file, and the arguments that
  // convert it (`xfer detect`); none: the converter cannot tell.
  ProbeFunction probe{};
};

}  // namespace xfer
