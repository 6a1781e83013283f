// mkcci: writes a sample CCI company.
//
//   mkcci DIR [--lines N]
//
// DIR receives company 001 of year 99 ("g00199cu.dat", "mo.dat", "fa.dat", "pe.dat"): a chart of
// 50 customers with opening balances and the sales account, and N journal lines (default 40), in
// entries of a customer's debit and the sales credit. Given --lines N, it prints on stdout the
// source options of `xfer cci` ("--source DIR --company 001 --year 99"), as every fixture builder
// does for bench/convert.sh.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/cci_company.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--lines")) {
    std::fprintf(stderr, "usage: mkcci DIR [--lines N]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const long lines = argc == 4 ? std::max(0L, std::atol(argv[3])) : 40;
  xfer::fixtures::WriteGeneratedCciCompany(folder, lines);
  if (argc == 4) std::printf("--source %s --company 001 --year 99\n", folder.c_str());
  return 0;
}
