#include <memory>

#include "cli/command.h"
#include "cli/terminal_port.h"
#include "frame/table_dump.h"

namespace xfer {

Command DumpCommand() {
  Command command;
  command.name = "dump";
  command.summary = "Prints a Tabulon data file's records, or a header file's fields";
  command.setup = [](CLI::App& app) -> Command::Run {
    auto file = std::make_shared<std::string>();
    auto key = std::make_shared<int>(0);
    app.add_option("--key", *key, "list the records in the order of this key, through the index")
        ->check(CLI::Range(1, 10));
    app.add_option("FILE", *file, "the data file (T + code + .QXd) or header file (.QXt)")
        ->required();
    return [file, key](CommandRun& run) {
      StoreContext store(run.port());
      store.program_folder = run.ProgramFolder();
      DumpTable(store, *file, *key, run.out());
      return kExitOk;
    };
  };
  return command;
}

}  // namespace xfer
