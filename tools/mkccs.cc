// mkccs: writes a sample CCS text export.
//
//   mkccs DIR [--lines N]
//
// DIR receives "demo.txt", the export of company DEMO, year 99, with 51 accounts and N journal
// lines (default 40): entries of a customer's debit with the sales account as counterpart. Given
// --lines N, it prints on stdout the source options of `xfer ccs` ("--source DIR/demo.txt"), as
// every fixture builder does for bench/convert.sh.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/ccs_export.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--lines")) {
    std::fprintf(stderr, "usage: mkccs DIR [--lines N]\n");
    return 2;
  }
  const std::filesystem::path file = std::filesystem::path(argv[1]) / "demo.txt";
  const long lines = argc == 4 ? std::max(0L, std::atol(argv[3])) : 40;
  xfer::fixtures::WriteGeneratedCcsExport(file, lines);
  if (argc == 4) std::printf("--source %s\n", file.c_str());
  return 0;
}
