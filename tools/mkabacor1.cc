// mkabacor1: writes a sample Abacor 1.xx installation.
//
//   mkabacor1 DIR [--lines N]
//
// DIR receives the program folder ABACOR (the .TBL definitions of fixtures/abacor1_company.h) and
// its data folder ABACOR/DATOS with company 01 "DISTRIBUCIONES EJEMPLO": a chart of 500
// customers and a sales account, and a journal of N lines (default 60) of balanced entries over
// 1997, with one VAT line and one bill per 100 lines. The data are made up and the same on every
// run.
//
// Given --lines N, it prints on stdout the source options of `xfer abacor1` that convert company
// 01, as every fixture builder does for bench/convert.sh.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/abacor1_company.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mkabacor1 DIR [--lines N]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  long lines = 60;
  bool lines_given = false;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--lines") {
      lines = std::max(0L, std::atol(argv[i + 1]));
      lines_given = true;
    } else {
      std::fprintf(stderr, "mkabacor1: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  const std::filesystem::path program = folder / "ABACOR";
  const std::filesystem::path data = program / "DATOS";
  const xfer::fixtures::AbacorDefinitions definitions = xfer::fixtures::SampleAbacorDefinitions();
  xfer::fixtures::WriteAbacorDefinitions(program, definitions);
  xfer::fixtures::WriteGeneratedAbacorCompany(data, definitions, "01", lines);
  if (lines_given) {
    std::printf("--abacor-program %s --source %s --company 01\n", program.c_str(), data.c_str());
  }
  return 0;
}
