// mkgolden: writes a sample Golden++ company (cuen_21.710, movi_21.710, ivas_21.710, auxi_21.710).
//
//   mkgolden DIR [--lines N] [--accounts M]
//
// DIR receives a company of N movements (default 60), balanced entries of two lines over M
// customer accounts (default 12, or 5000 when --lines is given, as for a benchmark), each with its
// additional data, and one issued invoice per hundred movements ("Formato Iva 1"). The data are
// made up and the same on every run.
//
// Given --lines N, it prints on stdout the source options of `xfer golden` that convert it
// ("--master DIR/cuen_21.710 --year 01"), as every fixture builder does for bench/convert.sh.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/golden_files.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mkgolden DIR [--lines N] [--accounts M]\n");
    return 2;
  }
  long lines = 60;
  long accounts = 12;
  bool lines_given = false;
  bool accounts_given = false;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--lines") {
      lines = std::max(0L, std::atol(argv[i + 1]));
      lines_given = true;
    } else if (option == "--accounts") {
      accounts = std::clamp(std::atol(argv[i + 1]), 1L, 999999L);
      accounts_given = true;
    } else {
      std::fprintf(stderr, "mkgolden: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  if (lines_given && !accounts_given) accounts = 5000;
  const std::filesystem::path master = xfer::fixtures::WriteGeneratedGoldenCompany(
      argv[1], lines, static_cast<int>(accounts));
  if (lines_given) std::printf("--master %s --year 01\n", master.c_str());
  return 0;
}
