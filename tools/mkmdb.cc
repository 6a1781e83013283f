// mkmdb OUT.mdb TABLE.csv ...: writes an Access (Jet 4) database with one table per CSV file.
//
// Each file's name without ".csv" names its table; its first line names and types the columns
// (NAME:TYPE with text(N), byte, integer, long, single, double, currency, boolean or date), the
// other lines are rows: UTF-8, standard CSV quoting, "." as decimal point, dd/mm/yyyy dates, 0/1
// booleans, an empty field Null.
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "fixtures/jet_csv.h"
#include "fixtures/jet_writer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: mkmdb OUT.mdb TABLE.csv ...\n";
    return 2;
  }
  std::vector<xfer::fixtures::JetTable> tables;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path csv = argv[i];
    std::ifstream in(csv, std::ios::binary);
    if (!in) {
      std::cerr << "mkmdb: cannot read " << csv.string() << "\n";
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
      tables.push_back(xfer::fixtures::ReadJetCsv(xfer::fixtures::JetTableName(csv), text.str()));
    } catch (const std::invalid_argument& error) {
      std::cerr << "mkmdb: " << csv.string() << ": " << error.what() << "\n";
      return 1;
    }
  }
  try {
    xfer::fixtures::WriteJetDatabase(argv[1], tables);
  } catch (const std::exception& error) {
    std::cerr << "mkmdb: " << argv[1] << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
