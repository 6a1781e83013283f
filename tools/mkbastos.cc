// mkbastos: writes a sample Bastos company (K000MAY, K000DIA, PLAN-CTA and CONCEPTO).
//
//   mkbastos DIR [--lines N]
//
// DIR receives the four files: a chart of groups, 5000 customer subaccounts and a sales account,
// two concepts and N journal lines (default 60), the first half of 1999 and the rest of 2000. The
// data are made up and the same on every run. Given --lines N, it prints on stdout the source
// options of `xfer bastos`, as every fixture builder does for bench/convert.sh.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fixtures/bastos_files.h"

int main(int argc, char** argv) {
  const bool lines_given = argc == 4 && std::strcmp(argv[2], "--lines") == 0;
  if (argc != 2 && !lines_given) {
    std::fprintf(stderr, "usage: mkbastos DIR [--lines N]\n");
    return 2;
  }
  const auto paths =
      xfer::fixtures::WriteGeneratedBastos(argv[1], lines_given ? std::atoll(argv[3]) : 60);
  if (lines_given) {
    std::printf("--master %s --journal %s --chart %s\n", paths.master.c_str(),
                paths.journal.c_str(), paths.chart.c_str());
  }
  return 0;
}
