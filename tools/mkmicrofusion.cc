// mkmicrofusion: writes a sample Microfusión company (chart, journal and VAT book exports).
//
//   mkmicrofusion DIR [--lines N]
//
// DIR receives mfbl5p00.sdf, mfbl5d00.sdf and mfbl5i00.sdf: a chart of groups and 5000 customer
// subaccounts, N journal lines (default 60) in balanced entries of two lines, and one VAT line per
// entry. The data are made up and the same on every run. Given --lines N, it prints on stdout the
// source options of `xfer microfusion` ("--chart DIR/mfbl5p00.sdf"), as every fixture builder does
// for bench/convert.sh.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fixtures/microfusion_exports.h"

int main(int argc, char** argv) {
  const bool lines_given = argc == 4 && std::strcmp(argv[2], "--lines") == 0;
  if (argc != 2 && !lines_given) {
    std::fprintf(stderr, "usage: mkmicrofusion DIR [--lines N]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  xfer::fixtures::WriteGeneratedMicrofusion(folder, lines_given ? std::atoll(argv[3]) : 60);
  if (lines_given) {
    std::printf("--chart %s\n", xfer::fixtures::MicrofusionChartPath(folder).c_str());
  }
  return 0;
}
