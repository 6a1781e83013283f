// mkncs: writes a sample NCS Director folder.
//
//   mkncs DIR [--lines N]
//
// DIR receives company "A01": a chart of 502 accounts, the standard texts, and N journal lines
// (default 60): sales invoices of three lines, the last quarter of them in the second fiscal year,
// so that the conversion makes companies 01 and 02. The data are made up and the same on every
// run.
//
// Given --lines N, it prints on stdout the source options of `xfer ncs` that convert it
// ("--source DIR --company A01"), as every fixture builder does for bench/convert.sh.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/ncs_company.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--lines")) {
    std::fprintf(stderr, "usage: mkncs DIR [--lines N]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const long lines = argc == 4 ? std::max(0L, std::atol(argv[3])) : 60;
  std::filesystem::create_directories(folder);
  xfer::fixtures::WriteGeneratedNcsCompany(folder, "A01", lines);
  if (argc == 4) std::printf("--source %s --company A01\n", folder.c_str());
  return 0;
}
