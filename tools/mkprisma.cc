// mkprisma: writes a sample PRISMA G/3 company (CMAESTRO, CHISTO, CCARTERA and CREGFIVA.DAT).
//
//   mkprisma DIR [--lines N]
//
// DIR receives the four files: a chart of groups and 5000 customer subaccounts, N journal lines
// (default 60) in balanced entries of two lines, and one bill and one VAT line per entry. The data
// are made up and the same on every run. Given --lines N, it prints on stdout the source options
// of `xfer prisma` ("--master DIR/CMAESTRO.DAT"), as every fixture builder does for
// bench/convert.sh.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fixtures/prisma_files.h"

int main(int argc, char** argv) {
  const bool lines_given = argc == 4 && std::strcmp(argv[2], "--lines") == 0;
  if (argc != 2 && !lines_given) {
    std::fprintf(stderr, "usage: mkprisma DIR [--lines N]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  xfer::fixtures::WriteGeneratedPrisma(folder, lines_given ? std::atoll(argv[3]) : 60);
  if (lines_given) std::printf("--master %s\n", xfer::fixtures::PrismaMasterPath(folder).c_str());
  return 0;
}
