// mkgolden-win: writes a sample Golden Windows Access database.
//
//   mkgolden-win DIR [--lines N]
//
// DIR receives cgolden.mdb: the year table VH003, a chart of group accounts and subaccounts, a
// journal of N lines (default 60) in balanced entries over 12 customer subaccounts (5000 when
// --lines is given, as for a benchmark), and one invoice of one VAT line per ten entries. The
// data are made up and the same on every run.
//
// Given --lines N, it prints on stdout the source options of `xfer golden-win` that convert it
// ("--source DIR/cgolden.mdb --year 2003"), as every fixture builder does for bench/convert.sh.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/golden_win_database.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--lines")) {
    std::fprintf(stderr, "usage: mkgolden-win DIR [--lines N]\n");
    return 2;
  }
  const bool lines_given = argc == 4;
  const long lines = lines_given ? std::max(0L, std::atol(argv[3])) : 60;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const std::filesystem::path database = folder / "cgolden.mdb";
  xfer::fixtures::WriteGoldenWinDatabase(
      database, xfer::fixtures::GeneratedGoldenWinDatabase("03", lines, lines_given ? 5000 : 12));
  if (lines_given) std::printf("--source %s --year 2003\n", database.c_str());
  return 0;
}
