// mkabacor2000: writes a sample Abacor 2000 Office database.
//
//   mkabacor2000 DIR [--lines N]
//
// DIR receives "EMPRESA.mdb", of the year 2001: a chart of 50 customers and the sales account,
// three VAT types and N journal lines (default 40), in entries of a customer's debit and the sales
// credit. Given --lines N, it prints on stdout the source arguments of `xfer abacor2000`
// ("DIR/EMPRESA.mdb --year 2001"), as every fixture builder does for bench/convert.sh.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/abacor2000_database.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--lines")) {
    std::fprintf(stderr, "usage: mkabacor2000 DIR [--lines N]\n");
    return 2;
  }
  const std::filesystem::path file = std::filesystem::path(argv[1]) / "EMPRESA.mdb";
  const long lines = argc == 4 ? std::max(0L, std::atol(argv[3])) : 40;
  xfer::fixtures::WriteGeneratedAbacorDatabase(file, lines);
  if (argc == 4) std::printf("%s --year 2001\n", file.c_str());
  return 0;
}
