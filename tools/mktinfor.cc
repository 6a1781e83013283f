// Writes a Tinfor C91 company (company number 010) into a folder.
//
//   mktinfor DIR                               the bundled sample company: a small chart with
//                                              addresses, two fiscal years (2002 and 2003) with
//                                              opening balances, journal, VAT book, fixed assets
//                                              and locations
//   mktinfor DIR --lines N [--accounts M]      a generated company for benchmarks: M subaccounts
//                                              (default 5000), N journal lines of 2003 in
//                                              balanced pairs, a VAT record for every 20 lines
//
// Given --lines N, it prints on stdout the source options of `xfer tinfor` that convert the
// generated company ("--source DIR --company 010"), as every fixture builder does for
// bench/convert.sh.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "fixtures/tinfor_company.h"

namespace {

using namespace xfer::fixtures;

// Builds the fixed sample company used when only DIR is given; every table is filled in memory and
// handed whole to WriteTinforCompany. Accounts of two, three and four digits are group levels
// above the nine-digit subaccounts that carry balances, journal lines and addresses.
TinforBooks SampleBooks() {
  TinforBooks books;
  books.accounts = {{"10", "Capital"},
                    {"100", "Capital social"},
                    {"1000", "Capital social"},
                    {"100000001", "Capital suscrito"},
                    {"43", "Clientes"},
                    {"430", "Clientes"},
                    {"4300", "Clientes nacionales"},
                    {"430000001",
                     "Construcciones Ib\xA0\xA4"
                     "ez S.L."},
                    {"430000002", "Distribuciones Norte S.A."},
                    {"40", "Proveedores"},
                    {"400", "Proveedores"},
                    {"4000", "Proveedores nacionales"},
                    {"400000001",
                     "Papeler\xA1"
                     "a Central S.L."},
                    {"47",
                     "Administraciones p\xA3"
                     "blicas"},
                    {"472", "IVA soportado"},
                    {"4720", "IVA soportado"},
                    {"472000016", "IVA soportado 16%"},
                    {"477", "IVA repercutido"},
                    {"4770", "IVA repercutido"},
                    {"477000016", "IVA repercutido 16%"},
                    {"57",
                     "Tesorer\xA1"
                     "a"},
                    {"572", "Bancos"},
                    {"5720", "Bancos"},
                    {"572000001",
                     "Banco de Espa\xA4"
                     "a"},
                    {"60", "Compras"},
                    {"600",
                     "Compras de mercader\xA1"
                     "as"},
                    {"6000",
                     "Compras de mercader\xA1"
                     "as"},
                    {"600000001", "Compras de material"},
                    {"70", "Ventas"},
                    {"700",
                     "Ventas de mercader\xA1"
                     "as"},
                    {"7000",
                     "Ventas de mercader\xA1"
                     "as"},
                    {"700000001", "Ventas nacionales"}};
  // Each address is keyed by a subaccount that also appears in the chart, and repeats the name
  // given there.
  books.addresses = {
      {"430000001",
       "Construcciones Ib\xA0\xA4"
       "ez S.L.",
       "Calle Mayor 12", "28013 MADRID", "MADRID", "B28123456", "91 555 12 34", "CLI001"},
      {"430000002", "Distribuciones Norte S.A.", "Avenida del Puerto 3", "48001 BILBAO", "VIZCAYA",
       "A48654321", "94 444 00 11", "CLI002"},
      {"400000001",
       "Papeler\xA1"
       "a Central S.L.",
       "Plaza de Espa\xA4"
       "a 1",
       "SEVILLA", "SEVILLA", "B41987654", "95 422 33 44", "PRO001"}};
  // Only 2003 has opening balances, signed so the four subaccount rows sum to zero: 1250000 +
  // 348000 − 598000 − 1000000 = 0. The 4300 row repeats the 348000 of 430000001 one level up.
  books.balances = {{2003, "572000001", 1250000},
                    {2003, "430000001", 348000},
                    {2003, "400000001", -598000},
                    {2003, "4300", 348000},
                    {2003, "100000001", -1000000}};
  // The lambda only keeps each journal row to one call. On every row one of debit and credit is
  // zero.
  const auto line = [](int year, int month, int day, const char* account, const char* entry,
                       const char* text, std::int64_t debit, std::int64_t credit) {
    return TinforLine{year, month, day, account, entry, text, debit, credit};
  };
  // Entry numbers are right-aligned in five characters and restart at 1 in each year. Each entry
  // balances: entry 1 of 2002 debits 500000 + 80000 against a 580000 credit, and entry 2 credits
  // 258621 + 41379 against a 300000 debit.
  books.lines = {
      line(2002, 11, 4, "600000001", "    1", "Compra material fra. 118", 500000, 0),
      line(2002, 11, 4, "472000016", "    1", "IVA fra. 118", 80000, 0),
      line(2002, 11, 4, "400000001", "    1",
           "Fra. 118 Papeler\xA1"
           "a Central",
           0, 580000),
      line(2002, 12, 15, "430000001", "    2", "Fra. V-7 Construcciones", 300000, 0),
      line(2002, 12, 15, "700000001", "    2", "Venta fra. V-7", 0, 258621),
      line(2002, 12, 15, "477000016", "    2", "IVA fra. V-7", 0, 41379),
      line(2003, 1, 20, "430000002", "    1", "Fra. V-1 Distribuciones Norte", 464000, 0),
      line(2003, 1, 20, "700000001", "    1", "Venta fra. V-1", 0, 400000),
      line(2003, 1, 20, "477000016", "    1", "IVA fra. V-1", 0, 64000),
      line(2003, 2, 10, "572000001", "    2", "Cobro fra. V-1", 464000, 0),
      line(2003, 2, 10, "430000002", "    2", "Cobro fra. V-1", 0, 464000),
      line(2003, 3, 5, "600000001", "    3", "Compra material fra. 27", 200000, 0),
      line(2003, 3, 5, "472000016", "    3", "IVA fra. 27", 32000, 0),
      line(2003, 3, 5, "400000001", "    3",
           "Fra. 27 Papeler\xA1"
           "a Central",
           0, 232000),
      line(2003, 3, 31, "400000001", "    4", "Pago fra. 27", 232000, 0),
      line(2003, 3, 31, "572000001", "    4", "Pago fra. 27", 0, 232000)};
  // One VAT record per invoice entry, with the date as a yyyymmdd integer and rate lines of base,
  // percent and tax. The first row's 500000 at 16 gives 80000, the same tax the journal posts for
  // invoice 118.
  books.vat = {{'1',
                20021104,
                "400000001",
                "B41987654",
                "Papeler\xA1"
                "a Central S.L.",
                "118",
                {{500000, 16, 80000}}},
               {'2',
                20021215,
                "430000001",
                "B28123456",
                "Construcciones Ib\xA0\xA4"
                "ez S.L.",
                "V-7",
                {{258621, 16, 41379}}},
               {'2',
                20030120,
                "430000002",
                "A48654321",
                "Distribuciones Norte S.A.",
                "V-1",
                {{400000, 16, 64000}}},
               {'1',
                20030305,
                "400000001",
                "B41987654",
                "Papeler\xA1"
                "a Central S.L.",
                "27",
                {{150000, 16, 24000}, {100000, 7, 7000}}}};
  // Fixed assets use the same yyyymmdd integer dates as the VAT book.
  books.assets = {
      {"223000001", "Torno de control num\x82rico", "Taller", "planta baja", 20010315, 20010401, 0,
       12, "", 2400000},
      {"226000001", "Mobiliario de oficina", "Oficina", "", 20020110, 20020110, 0, 10, "", 650000},
      {"217000001", "Ordenadores", "Oficina", "", 20030201, 20030201, 0, 25, "", 480000}};
  books.locations = {{"001", "OFICINA CENTRAL"}, {"002", "TALLER"}, {"003", "ALMAC\x90N"}};
  return books;
}

// A company of `accounts` subaccounts (4300 groups and 700 and 572 kept apart) and `lines`
// journal lines of 2003, written without holding the journal in memory.
void WriteGenerated(const std::string& folder, std::int64_t lines, std::int64_t accounts) {
  // The chart is written and closed before the journal and VAT files are opened. It holds the
  // 43/430/4300 groups, the sales and output VAT subaccounts, then the generated customers.
  TinforFileWriter pcta(folder, "010", "pcta");
  pcta.Append(PctaRecordBytes({"43", "Clientes"}));
  pcta.Append(PctaRecordBytes({"430", "Clientes"}));
  pcta.Append(PctaRecordBytes({"4300", "Clientes nacionales"}));
  pcta.Append(PctaRecordBytes({"700000001", "Ventas"}));
  pcta.Append(PctaRecordBytes({"477000016", "IVA repercutido"}));
  // Customer i is numbered 430000001 + i, so with the default 5000 accounts they run from
  // 430000001 to 430005000.
  const auto customer = [](std::int64_t i) { return std::to_string(430000001 + i); };
  for (std::int64_t i = 0; i < accounts; ++i) {
    pcta.Append(PctaRecordBytes({customer(i), "Cliente " + std::to_string(i + 1)}));
  }
  pcta.Close();

  TinforFileWriter asie(folder, "010", "asie");
  TinforFileWriter liva(folder, "010", "liva");
  // The loop steps by two, one pass per entry, so entry k is pass i/2. For i = 26: pass 13, month
  // 2, day 2, entry "   14", amount 1000 + 205894 = 206894, customer 430000014.
  for (std::int64_t i = 0; i < lines; i += 2) {
    // The month cycles 1 to 12 with each pair. The day advances once every 12 pairs (24 lines) and
    // wraps after 28, so every date exists in any month.
    const int month = static_cast<int>(i / 2 % 12) + 1;
    const int day = static_cast<int>(i / 24 % 28) + 1;
    // Entry numbers wrap after 99999 so that the padding below, 5 − size spaces, stays
    // non-negative and right-aligns them like the sample's "    1".
    const std::string entry = std::to_string(i / 2 % 99999 + 1);
    // Amounts stay between 1000 and 500999 and vary from pair to pair.
    const std::int64_t amount = 1000 + (i * 7919) % 500000;
    // Customers are taken round-robin, so with fewer accounts than entries each one receives
    // several invoices.
    const std::string account = customer(i / 2 % accounts);
    asie.Append(
        AsieRecordBytes({2003, month, day, account, std::string(5 - entry.size(), ' ') + entry,
                         "Factura", amount, 0}));
    // With an odd count the last entry gets only its debit line, so exactly `lines` records are
    // written.
    if (i + 1 < lines) {
      asie.Append(
          AsieRecordBytes({2003, month, day, "700000001",
                           std::string(5 - entry.size(), ' ') + entry, "Venta", 0, amount}));
    }
    // Since i is even, this holds every tenth entry, i.e. every 20 lines. For i = 20 the date is
    // 20031101 and the amount 159380 gives a tax of 25500, because the integer division truncates.
    if (i % 20 == 0) {
      liva.Append(LivaRecordBytes({'2',
                                   20030000 + month * 100 + day,
                                   account,
                                   "B00000000",
                                   "Cliente",
                                   entry,
                                   {{amount, 16, amount * 16 / 100}}}));
    }
  }
  // The journal and VAT files are written side by side throughout the loop and closed only after
  // it.
  asie.Close();
  liva.Close();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Exactly one argument selects the bundled sample. Nothing is printed on stdout in that case.
    if (argc == 2) {
      WriteTinforCompany(argv[1], "010", SampleBooks());
      return 0;
    }
    // An even argc means DIR plus complete option/value pairs. A dangling option makes the count
    // odd, so the call is refused even though the loop still reads the complete pairs.
    bool understood = argc % 2 == 0;  // DIR, then pairs of option and value
    std::int64_t lines = -1;
    std::int64_t accounts = 5000;
    for (int i = 2; i + 1 < argc; i += 2) {
      const std::string option = argv[i];
      if (option == "--lines") {
        // A repeated option keeps its last value. A non-numeric value makes stoll throw, which the
        // handler below reports with exit code 1.
        lines = std::stoll(argv[i + 1]);
      } else if (option == "--accounts") {
        accounts = std::stoll(argv[i + 1]);
      } else {
        understood = false;
      }
    }
    if (!understood || lines < 0) {
      std::fprintf(stderr, "usage: mktinfor DIR [--lines N [--accounts M]]\n");
      return 2;
    }
    // At least one account is needed because the loop takes pass % accounts to pick a customer.
    if (accounts < 1) throw std::invalid_argument("--accounts must be at least 1");
    WriteGenerated(argv[1], lines, accounts);
    // The options are printed only after the files have been written without an exception.
    std::printf("--source %s --company 010\n", argv[1]);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mktinfor: %s\n", error.what());
    return 1;
  }
}
