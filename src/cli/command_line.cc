#include "cli/command_line.h"

#include <cstdio>
#include <string_view>

namespace xfer {

int RunCommandLine(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "list") return 0;
  std::fprintf(stderr, "usage: xfer list\n");
  return 2;
}

}  // namespace xfer
