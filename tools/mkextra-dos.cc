// mkextra-dos: writes a sample Extra Software DOS folder.
//
//   mkextra-dos DIR [--lines N]
//
// DIR receives company 01 "Comercial Ejemplo S.L." of 2003: a chart of 509 accounts (levels of 1,
// 2, 3 and 4 digits, subaccounts of 8), N journal lines (default 60) in entries of two, one VAT
// record for every tenth entry, and two assets beside an empty asset record. The data are made up
// and the same on every run.
//
// Given --lines N, it prints on stdout the source options of `xfer extra-dos` that convert it
// ("--source DIR --company 01"), as every fixture builder does for bench/convert.sh.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/extra_dos_company.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--lines")) {
    std::fprintf(stderr, "usage: mkextra-dos DIR [--lines N]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const long lines = argc == 4 ? std::max(0L, std::atol(argv[3])) : 60;
  std::filesystem::create_directories(folder);
  xfer::fixtures::WriteGeneratedExtraDosCompany(folder, "01", lines);
  if (argc == 4) std::printf("--source %s --company 01\n", folder.c_str());
  return 0;
}
