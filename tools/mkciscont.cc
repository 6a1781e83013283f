// mkciscont: writes a sample CIS-CONT folder.
//
//   mkciscont DIR [--lines N] [--customers M]
//
// DIR receives the tables of company 001 (PLA001.DBF, MOV001.DBF, IVR001.DBF, CAR001.DBF) with N
// journal rows (default 60) over M customer subaccounts (default 12, or 5000 when --lines is
// given, as for a benchmark), and of company 002 with 24 rows of 1999. The data are made up and
// the same on every run (fixtures/ciscont_folder.h tells their entries).
//
// Given --lines N, it prints on stdout the source options of `xfer ciscont` that convert company
// 001 ("--source DIR --company 001"), as every fixture builder does for bench/convert.sh.
#include <cstdio>
#include <filesystem>

#include "fixtures/builder_options.h"
#include "fixtures/ciscont_folder.h"

int main(int argc, char** argv) {
  const auto options = xfer::fixtures::ParseBuilderOptions(argc, argv, "mkciscont");
  if (!options) return 2;
  const std::filesystem::path& folder = options->folder;
  xfer::fixtures::GeneratedCisContCompany first{.lines = options->lines,
                                                .customers = options->customers};
  std::filesystem::create_directories(folder);
  xfer::fixtures::WriteGeneratedCisContCompany(folder, "001", first);
  xfer::fixtures::WriteGeneratedCisContCompany(folder, "002",
                                               {.lines = 24, .customers = 4, .year = 1999});
  if (options->lines_given) std::printf("--source %s --company 001\n", folder.c_str());
  return 0;
}
