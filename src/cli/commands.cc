// The commands of `xfer`, in the order `xfer list` and `xfer --help` show them: `list`, every
// registered converter (src/converters/registry.h), then the tools. Each X(Name) stands for a
// function `Command Name()` defined in src/cli/<name>_command.cc; add a tool with one line
// "  X(Name) \" above the closing comment.
#include "cli/command.h"
#include "converters/registry.h"

// clang-format off
#define XFER_TOOLS(X) \
  X(DumpCommand) \
  X(DetectCommand) \
  /* end of the list */
// clang-format on

namespace xfer {

Command ListCommand();
#define XFER_DECLARE_COMMAND(name) Command name();
XFER_TOOLS(XFER_DECLARE_COMMAND)
#undef XFER_DECLARE_COMMAND

std::vector<Command> AllCommands() {
  std::vector<Command> commands{ListCommand()};
  for (const Converter& converter : AllConverters()) {
    commands.push_back(ConverterCommand(converter));
  }
#define XFER_ADD_TOOL(name) commands.push_back(name());
  XFER_TOOLS(XFER_ADD_TOOL)
#undef XFER_ADD_TOOL
  return commands;
}

}  // namespace xfer
