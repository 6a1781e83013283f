// mkcontaplus: writes a sample ContaPlus folder.
//
//   mkcontaplus DIR [--lines N] [--customers M]
//
// DIR receives EMPRESA.DBF and two companies: 01 "Distribuciones Ejemplo S.L." in the flat layout
// (CTA01.DBF, SUBCTA01.DBF, DIARIO01.DBF beside EMPRESA.DBF) with N journal rows (default 60) over
// M customer subaccounts (default 12, or 5000 when --lines is given, as for a benchmark), and 02
// "Talleres Muestra S.A." in the subfolder layout (EMP02\CTA.DBF ...). The journal of each is
// balanced for any N (fixtures/contaplus_folder.h tells its entries). The data are made up and the
// same on every run.
//
// Given --lines N, it prints on stdout the source options of `xfer contaplus` that convert company
// 01 ("--source DIR --company 01"), as every fixture builder does for bench/convert.sh.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/contaplus_folder.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mkcontaplus DIR [--lines N] [--customers M]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  xfer::fixtures::GeneratedContaPlusCompany flat;
  bool lines_given = false;
  bool customers_given = false;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--lines") {
      flat.lines = std::max(0L, std::atol(argv[i + 1]));
      lines_given = true;
    } else if (option == "--customers") {
      flat.customers = std::max(1L, std::atol(argv[i + 1]));
      customers_given = true;
    } else {
      std::fprintf(stderr, "mkcontaplus: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  if (lines_given && !customers_given) flat.customers = 5000;
  std::filesystem::create_directories(folder);
  xfer::fixtures::WriteContaPlusCompanies(
      folder, {{"01", "Distribuciones Ejemplo S.L."}, {"02", "Talleres Muestra S.A."}});
  xfer::fixtures::WriteGeneratedContaPlusCompany(folder, "01", flat);
  xfer::fixtures::WriteGeneratedContaPlusCompany(
      folder / "EMP02", "", {.digits = 10, .lines = 24, .customers = 4, .year = 1999});
  if (lines_given) std::printf("--source %s --company 01\n", folder.c_str());
  return 0;
}
