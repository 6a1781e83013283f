// A subcommand of `xfer`: what a converter or a tool gives the command line.
//
// Every converter of src/converters/registry.h becomes a subcommand by itself (ConverterCommand);
// a tool is one file src/cli/<name>_command.cc defining, in namespace xfer, a function returning
// its Command, plus the line `X(Name)` in src/cli/commands.cc:
//
//   Command ListCommand() {
//     Command command;
//     command.name = "list";
//     command.summary = "Lists the converters: name, program, source package";
//     command.common_options = false;
//     command.setup = [](CLI::App&) -> Command::Run {
//       return [](CommandRun& run) { ...; return kExitOk; };
//     };
//     return command;
//   }
//
// The command's own options are bound in `setup` to variables the returned Run owns (a
// shared_ptr). Every converter also takes the common options (--data, --program, --yes, --quiet,
// --code KEY=CODE when it prompts for codes, --name KEY=TEXT when its prompt rows have names), read through CommandRun, and --report FILE and
// --dry-run (ConverterCommand: the reconciliation report, a run that writes nothing); a tool takes --data,
// --program and --quiet unless it says otherwise; `list` takes none.
//
// Exit status: what Run returns (kExitOk when the run reached its closing message with nothing to
// review, kExitReview when it converted but left something to review, kExitStopped when it
// stopped, was refused or converted nothing). A StopProgram thrown by the run is shown through the port and
// gives kExitStopped; a UsageError gives kExitUsage with its message and a pointer to --help.
#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/converter.h"
#include "store/program_profile.h"
#include "store/store_context.h"

namespace xfer {

inline constexpr int kExitOk = 0;
inline constexpr int kExitStopped = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitReview = 3;  // converted, with something to review

// The options every converter takes, as given on the command line.
struct CommonOptions {
  std::string data;     // --data DIR; empty when not given
  std::string program;  // --program DIR; empty when not given
  bool yes = false;     // --yes
  bool quiet = false;   // --quiet
  // --code KEY=CODE: the value for the prompt row whose key, or else proposed value, is KEY.
  std::map<std::string, std::string> codes;
  // --name KEY=TEXT: the name for the prompt row whose key is KEY (rows with a name box).
  std::map<std::string, std::string> names;
};

// Splits "KEY=CODE" at its first "=". Throws UsageError, naming `option` and its `form`, when
// there is no "=" or KEY is empty.
std::pair<std::string, std::string> ParseCodeOption(const std::string& text,
                                                    std::string_view option = "--code",
                                                    std::string_view form = "KEY=CODE");

class TerminalPort;
struct Command;

// What a running command is given.
class CommandRun {
 public:
  CommandRun(const CommonOptions& options, TerminalPort& port, std::ostream& out,
             const std::vector<Command>& commands)
      : options_(options), port_(port), out_(out), commands_(commands) {}

  const CommonOptions& options() const { return options_; }

  // The terminal's user port, answering from --yes and --code.
  TerminalPort& port() { return port_; }

  // Standard output, for commands whose result is text (list, dump).
  std::ostream& out() { return out_; }

  // Every command of `xfer`, in list order.
  const std::vector<Command>& commands() const { return commands_; }

  // The Tabulon data folder: --data, else the setting "Datos_dir". Throws UsageError naming the
  // option and the setting when neither gives one, or when it is not an existing folder.
  std::filesystem::path DataFolder() const;

  // The Tabulon program folder: --program, else the setting "Directory", else the definitions
  // bundled with the suite. Throws UsageError when the folder found does not exist.
  std::filesystem::path ProgramFolder() const;

  // A store context on the terminal port with both folders set and company code "01".
  // Throws as DataFolder and ProgramFolder do.
  std::unique_ptr<StoreContext> NewStoreContext(ProgramProfile profile = {});

 private:
  const CommonOptions& options_;
  TerminalPort& port_;
  std::ostream& out_;
  const std::vector<Command>& commands_;
};

struct Command {
  // Runs the command once its options are parsed; returns the exit status.
  using Run = std::function<int(CommandRun& run)>;

  std::string name;         // the subcommand: "tinfor"
  std::string deliverable;  // the window program it stands for ("xfer01"); empty for a tool
  std::string package;      // the source package read ("Tinfor C91"); empty for a tool
  std::string summary;      // one line for `xfer --help`
  bool common_options = true;
  bool prompts_codes = false;  // takes --code KEY=CODE for the rows of its prompt dialog
  bool prompts_names = false;  // takes --name KEY=TEXT for the name boxes of those rows

  // Adds the command's own options to its subcommand and returns what runs it.
  std::function<Run(CLI::App& app)> setup;

  bool is_converter() const { return !deliverable.empty(); }
};

// The subcommand of a registered converter: one option per box, list and tick of its window.
Command ConverterCommand(const Converter& converter);

// Every command of `xfer`: `list`, the converters in program order, then the tools.
std::vector<Command> AllCommands();

}  // namespace xfer
