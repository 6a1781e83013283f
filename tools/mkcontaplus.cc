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
#include <cstdio>
#include <filesystem>

#include "fixtures/builder_options.h"
#include "fixtures/contaplus_folder.h"

int main(int argc, char** argv) {
  const auto options = xfer::fixtures::ParseBuilderOptions(argc, argv, "mkcontaplus");
  if (!options) return 2;
  const std::filesystem::path& folder = options->folder;
  xfer::fixtures::GeneratedContaPlusCompany flat{.lines = options->lines,
                                                 .customers = options->customers};
  std::filesystem::create_directories(folder);
  xfer::fixtures::WriteContaPlusCompanies(
      folder, {{"01", "Distribuciones Ejemplo S.L."}, {"02", "Talleres Muestra S.A."}});
  xfer::fixtures::WriteGeneratedContaPlusCompany(folder, "01", flat);
  xfer::fixtures::WriteGeneratedContaPlusCompany(
      folder / "EMP02", "", {.digits = 10, .lines = 24, .customers = 4, .year = 1999});
  if (options->lines_given) std::printf("--source %s --company 01\n", folder.c_str());
  return 0;
}
