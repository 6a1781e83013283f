// mkclave: writes a sample Clave folder.
//
//   mkclave DIR [--lines N] [--customers M]
//
// DIR receives FCEMP.DBF and two companies: 01 "Comercial Ejemplo S.A." with N journal rows
// (default 60) over M customer subaccounts (default 12, or 5000 when --lines is given, as for a
// benchmark), and 2 "Servicios Muestra S.L." with 24 rows of 1999 (Tabulon code 02). The data
// are made up and the same on every run (fixtures/clave_folder.h tells their entries).
//
// Given --lines N, it prints on stdout the source options of `xfer clave` that convert company
// 01 ("--source DIR --company 01"), as every fixture builder does for bench/convert.sh.
#include <cstdio>
#include <filesystem>

#include "fixtures/builder_options.h"
#include "fixtures/clave_folder.h"

int main(int argc, char** argv) {
  const auto options = xfer::fixtures::ParseBuilderOptions(argc, argv, "mkclave");
  if (!options) return 2;
  const std::filesystem::path& folder = options->folder;
  std::filesystem::create_directories(folder);
  xfer::fixtures::WriteClaveCompanies(
      folder, {{"01", "Comercial Ejemplo S.A."}, {"2", "Servicios Muestra S.L."}});
  xfer::fixtures::WriteGeneratedClaveCompany(
      folder, "01", {.lines = options->lines, .customers = options->customers});
  xfer::fixtures::WriteGeneratedClaveCompany(folder, "2",
                                             {.lines = 24, .customers = 4, .year = 1999});
  if (options->lines_given) std::printf("--source %s --company 01\n", folder.c_str());
  return 0;
}
