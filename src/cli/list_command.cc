/*
 * Defines the "list" command, which prints one aligned line per converter command: its name,
 * deliverable and package.
 */
#include <ostream>

#include "cli/command.h"

namespace xfer {

Command ListCommand() {
  Command command;
  command.name = "list";
  command.summary = "Lists the converters: name, program, source package";
  command.common_options = false;
  command.setup = [](CLI::App&) -> Command::Run {
    return [](CommandRun& run) {
      // The first pass finds the longest converter name; each name is then padded to that width
      // plus two, so names of 6 and 4 letters get 2 and 4 blanks.
      std::size_t width = 0;
      for (const Command& c : run.commands()) {
        if (c.is_converter()) width = std::max(width, c.name.size());
      }
      for (const Command& c : run.commands()) {
        if (!c.is_converter()) continue;
        run.out() << c.name << std::string(width + 2 - c.name.size(), ' ') << c.deliverable << "  "
                  << c.package << '\n';
      }
      return kExitOk;
    };
  };
  return command;
}

}  // namespace xfer
