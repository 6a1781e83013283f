// mkplacon: writes a sample PLACON EXTRA company (PLACON1.DAT, ASIENT1.DAT and CONCEP1.DAT).
//
//   mkplacon DIR [--lines N]
//
// DIR receives the three files: a chart of groups and 5000 customer subaccounts, two concepts and
// N journal lines (default 60) in balanced entries of two lines, the first naming a concept. The
// data are made up and the same on every run. Given --lines N, it prints on stdout the source
// options of `xfer placon`, as every fixture builder does for bench/convert.sh.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fixtures/placon_files.h"

int main(int argc, char** argv) {
  const bool lines_given = argc == 4 && std::strcmp(argv[2], "--lines") == 0;
  if (argc != 2 && !lines_given) {
    std::fprintf(stderr, "usage: mkplacon DIR [--lines N]\n");
    return 2;
  }
  const auto paths =
      xfer::fixtures::WriteGeneratedPlacon(argv[1], lines_given ? std::atoll(argv[3]) : 60);
  if (lines_given) {
    std::printf("--master %s --journal %s --concepts-file %s\n", paths.master.c_str(),
                paths.journal.c_str(), paths.concepts.c_str());
  }
  return 0;
}
