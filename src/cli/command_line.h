// The command line `xfer`: one subcommand per converter, plus the tools (see cli/command.h for
// adding one).
#pragma once

#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/terminal_port.h"

namespace xfer {

// Runs `xfer` with the process's arguments on stdout, stderr and, when it is a terminal, stdin.
// Returns the exit status: 0 when the run reached its closing message, 1 when it stopped, 2 for a
// usage error.
int RunCommandLine(int argc, char** argv);

// The same on a given console. `arguments` are those after the program name.
int RunCommandLine(const std::vector<std::string>& arguments, Console console,
                   const std::vector<Command>& commands = AllCommands());

}  // namespace xfer
