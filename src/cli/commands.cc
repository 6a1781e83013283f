// The commands of `xfer`, in the order `xfer list` and `xfer --help` show them. Each X(Name)
// stands for a function `Command Name()` defined in src/cli/<name>_command.cc; add one line
// "  X(Name) \" above the closing comment.
#include "cli/command.h"

// clang-format off
#define XFER_COMMANDS(X) \
  X(ListCommand) \
  X(TinforCommand) \
  X(ContaPlusCommand) \
  X(DumpCommand) \
  /* end of the list */
// clang-format on

namespace xfer {

#define XFER_DECLARE_COMMAND(name) Command name();
XFER_COMMANDS(XFER_DECLARE_COMMAND)
#undef XFER_DECLARE_COMMAND

std::vector<Command> AllCommands() {
#define XFER_LIST_COMMAND(name) name(),
  return {XFER_COMMANDS(XFER_LIST_COMMAND)};
#undef XFER_LIST_COMMAND
}

}  // namespace xfer
