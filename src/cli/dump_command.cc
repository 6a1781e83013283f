#include <memory>

#include "cli/command.h"
#include "cli/terminal_port.h"
#include "frame/table_dump.h"

namespace xfer {

Command DumpCommand() {
  Command command;
  command.name = "dump";
  command.summary =
      "Prints a Tabulon data file's records, a header file's fields or a location list";
  command.setup = [](CLI::App& app) -> Command::Run {
    // The file named is all dump reads, and its text all it prints: the data folder and --quiet
    // that the command line gives every tool mean nothing here.
    for (const char* unused : {"--data", "--quiet"}) {
      app.remove_option(app.get_option_no_throw(unused));
    }
    auto file = std::make_shared<std::string>();
    auto key = std::make_shared<int>(0);
    app.add_option("--key", *key,
                   "list the records in the order of key N (1 to 10) of the table's definition")
        ->type_name("N")
        ->check(CLI::Range(1, 10).description(""));
    app.add_option("FILE", *file,
                   "the data file (table + code + .QXd), header file (.QXt) or location list "
                   "(UBICA + code + .QXG)")
        ->type_name("")
        ->required();
    return [file, key](CommandRun& run) {
      DumpTable(run.port(), run.ProgramFolder(), *file, *key, run.out());
      return kExitOk;
    };
  };
  return command;
}

}  // namespace xfer
