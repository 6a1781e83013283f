// mkcontaplus: writes a sample ContaPlus folder.
//
//   mkcontaplus DIR [--lines N] [--customers M]
//
// DIR receives EMPRESA.DBF and two companies: 01 "Distribuciones Ejemplo S.L." in the flat layout
// (CTA01.DBF, SUBCTA01.DBF, DIARIO01.DBF beside EMPRESA.DBF) with N journal lines (default 60) over
// M customer subaccounts (default 12), and 02 "Talleres Muestra S.A." in the subfolder layout
// (EMP02\CTA.DBF ...). Sales invoices take three lines (customer, sales, output VAT), purchases
// three (purchases, input VAT, supplier). The data are made up and the same on every run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/contaplus_folder.h"

namespace {

using xfer::fixtures::ContaPlusAccount;
using xfer::fixtures::ContaPlusJournal;
using xfer::fixtures::ContaPlusLine;
using xfer::fixtures::ContaPlusSubaccount;

std::string Digits(long value, int width) {
  std::string text = std::to_string(value);
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))),
                     '0') +
         text;
}

std::string Date(int year, long day_of_year) {
  const int month = static_cast<int>(day_of_year / 28 % 12) + 1;
  const int day = static_cast<int>(day_of_year % 28) + 1;
  return std::to_string(year) + Digits(month, 2) + Digits(day, 2);
}

// A company whose subaccounts have `digits` characters: groups, customers, suppliers, VAT, sales,
// purchases and a bank, and `lines` journal lines.
void WriteCompany(const std::filesystem::path& folder, const std::string& suffix, int digits,
                  long lines, long customers, int year) {
  auto sub = [&](const std::string& group, long n) {
    return group + Digits(n, digits - static_cast<int>(group.size()));
  };
  std::vector<ContaPlusSubaccount> subaccounts;
  for (long c = 1; c <= customers; ++c) {
    subaccounts.push_back({sub("430", c), "Cliente " + std::to_string(c),
                           "B" + Digits(10000000 + c, 8), "Calle Mayor " + std::to_string(c),
                           Digits(28000 + c % 50, 5) + " Madrid"});
  }
  subaccounts.push_back({sub("400", 1),
                         "Proveedor Papeler\xA1"
                         "a",
                         "A11111111", "Pol\xA1gono Sur", "Sevilla"});
  subaccounts.push_back({sub("477", 0), "H.P. IVA repercutido"});
  subaccounts.push_back({sub("472", 0), "H.P. IVA soportado"});
  subaccounts.push_back({sub("700", 0),
                         "Ventas de mercader\xA1"
                         "as"});
  subaccounts.push_back({sub("600", 0),
                         "Compras de mercader\xA1"
                         "as"});
  subaccounts.push_back({sub("572", 1), "Banco"});
  xfer::fixtures::WriteContaPlusChart(folder, suffix,
                                      {{"40", "Proveedores"},
                                       {"43", "Clientes"},
                                       {"47",
                                        "Administraciones p\xA3"
                                        "blicas"},
                                       {"57",
                                        "Tesorer\xA1"
                                        "a"},
                                       {"60", "Compras"},
                                       {"70", "Ventas"}},
                                      subaccounts);

  ContaPlusJournal journal(folder, suffix);
  long written = 0;
  auto add = [&](const ContaPlusLine& line) {
    if (written++ < lines) journal.Add(line);
  };
  for (long entry = 0; written < lines;) {
    ++entry;
    const std::string date = Date(year, entry);
    const double base = static_cast<double>(25 * (4 + entry * 7 % 36));  // whole VAT at 16 %
    const double vat = base * 16 / 100;
    const std::string invoice = "F" + Digits(entry, 6);
    const int entry_number = static_cast<int>(entry % 999999);
    if (entry % 4 != 0) {
      const std::string customer = sub("430", (entry - 1) % customers + 1);
      add({entry_number, date, customer, base + vat, 0, "Factura " + invoice,
           static_cast<int>(entry % 3), sub("700", 0), invoice});
      add({entry_number, date, sub("700", 0), 0, base, "Factura " + invoice});
      add({entry_number, date, sub("477", 0), 0, vat, "Factura " + invoice, 0, customer, invoice,
           base, 16});
    } else {
      const std::string supplier = sub("400", 1);
      add({entry_number, date, sub("600", 0), base, 0, "Compra " + invoice});
      add({entry_number, date, sub("472", 0), vat, 0, "Compra " + invoice, 0, supplier, invoice,
           base, 16});
      add({entry_number, date, supplier, 0, base + vat, "Compra " + invoice});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mkcontaplus DIR [--lines N] [--customers M]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  long lines = 60;
  long customers = 12;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--lines") {
      lines = std::atol(argv[i + 1]);
    } else if (option == "--customers") {
      customers = std::max(1L, std::atol(argv[i + 1]));
    } else {
      std::fprintf(stderr, "mkcontaplus: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  std::filesystem::create_directories(folder);
  xfer::fixtures::WriteContaPlusCompanies(
      folder, {{"01", "Distribuciones Ejemplo S.L."}, {"02", "Talleres Muestra S.A."}});
  WriteCompany(folder, "01", 8, lines, customers, 2003);
  WriteCompany(folder / "EMP02", "", 10, 24, 4, 1999);
  return 0;
}
