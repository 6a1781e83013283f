// mkcplus: writes a sample C Plus Contabilidad 8.1 company folder.
//
//   mkcplus DIR [--lines N] [--customers M]
//
// DIR receives EMPRESA.dat (year 03, "Asesoria Ejemplo S.L."), plan.dat, CTA_NIF.DAT and an
// ASIENTOS.DAT of N journal rows (default 60) over M customer subaccounts (default 12, or 5000
// when --lines is given alone, as for a benchmark); the texts of the sales invoices hold VAT
// marks. The data are made up and the same on every run (fixtures/cplus_folder.h tells them).
// Given --lines N, it prints on stdout the source options of `xfer cplus` ("--source DIR"), as
// every fixture builder does for bench/convert.sh.
#include <cstdio>

#include "fixtures/builder_options.h"
#include "fixtures/cplus_folder.h"

int main(int argc, char** argv) {
  const auto options = xfer::fixtures::ParseBuilderOptions(argc, argv, "mkcplus");
  if (!options) return 2;
  xfer::fixtures::WriteGeneratedCPlus(options->folder, options->lines, options->customers);
  if (options->lines_given) std::printf("--source %s\n", options->folder.c_str());
  return 0;
}
