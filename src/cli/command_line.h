// The command line `xfer`: one subcommand per converter, plus the tools.
#pragma once

namespace xfer {

// Runs `xfer` with the process's arguments. Returns the exit status: 0 when the run reached its
// closing message, 1 when it stopped, 2 for a usage error.
int RunCommandLine(int argc, char** argv);

}  // namespace xfer
