// mkextra-access: writes a sample Extra Software Access database.
//
//   mkextra-access DIR [--lines N]
//
// DIR receives Gext003.mdb holding the years 02 (24 journal lines) and 03 (N lines, default 60,
// over 12 customer subaccounts, or 5000 when --lines is given, as for a benchmark): per year its
// chart VC0003yy and its journal VH0003yy of balanced entries. The data are made up and the same
// on every run.
//
// Given --lines N, it prints on stdout the source options of `xfer extra-access` that convert the
// year 03 ("--source DIR/Gext003.mdb --year 03"), as every fixture builder does for
// bench/convert.sh.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/extra_access_database.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--lines")) {
    std::fprintf(stderr, "usage: mkextra-access DIR [--lines N]\n");
    return 2;
  }
  const bool lines_given = argc == 4;
  const long lines = lines_given ? std::max(0L, std::atol(argv[3])) : 60;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const std::filesystem::path database = folder / "Gext003.mdb";
  xfer::fixtures::WriteExtraDatabase(
      database, {xfer::fixtures::GeneratedExtraYear("02", 24, 4),
                 xfer::fixtures::GeneratedExtraYear("03", lines, lines_given ? 5000 : 12)});
  if (lines_given) std::printf("--source %s --year 03\n", database.c_str());
  return 0;
}
