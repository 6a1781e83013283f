/*
 * Runs ConvertGoldenWin on a database the fixture writes into the temp folder, as year 2000 of a
 * company named Pruebas, and reads back the header file and the PLANC, EXTRA and IVA01 tables of
 * company 01. The scripted port answers the IGIC option from its options map and records every
 * message for Shown. The shared chart kWidenedChart has a 4-digit subaccount, so subaccounts are
 * widened to 7 digits and journal and invoice accounts come back widened too. Tests that convert
 * twice clear the data folder, the messages and the report between runs.
 */
#include "converters/golden_win/golden_win_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/golden_win_database.h"
#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"
#include "store/codecs.h"
#include "store/header_record.h"
#include "store/stop_program.h"

namespace xfer::golden_win {
namespace {

namespace fs = std::filesystem;
using fixtures::GoldenWinDatabase;
using fixtures::Number;
using fixtures::Row;
using fixtures::RowsWith;

class GoldenWinRunTest : public ::testing::Test {
 protected:
  // ctx_ is built on port_, declared before it; database_ is initialized from folder_, which is
  // also declared earlier.
  GoldenWinRunTest() : ctx_(port_, GoldenWinProfile()) {
    ctx_.program_folder = fs::path(XFER_SOURCE_DIR) / "tabulon";
    ctx_.data_folder = folder_.path() / "data";
    fs::create_directories(ctx_.data_folder);
    fs::create_directories(database_.parent_path());
  }

  RunOutcome Convert(const GoldenWinDatabase& database, bool igic = false) {
    fixtures::WriteGoldenWinDatabase(database_, database);
    // The option is keyed by its caption, so the run reads the IGIC choice from the port without
    // asking.
    port_.options[std::string(kIgicCaption)] = igic;
    return ConvertGoldenWin(ctx_, {database_.string(), "2000", "Pruebas"});
  }

  std::vector<Row> Rows(const std::string& table) {
    return fixtures::ReadRows(ctx_.program_folder, ctx_.data_folder, "01", table);
  }

  fixtures::TempFolder folder_;
  fixtures::ScriptedPort port_;
  StoreContext ctx_;
  fs::path database_ = folder_.path() / "golden" / "cgolden.mdb";
};

// Groups of 1 to 4 digits, subaccounts of 4, 7, 8 and 9: the 4-digit ones are widened to 7.
const std::vector<fixtures::GoldenWinAccount> kWidenedChart = {
    {"4", "Grupo"},
    {"43", "Subgrupo"},
    {"430", "Clientes"},
    {"4301", "Clientes euros"},
    {"4300", "Cliente corto", true},
    {"4300001", "Cliente siete", true},
    {"43000001", "Cliente ocho", true},
    {"430000001", "Cliente nueve", true},
    {std::nullopt, "Sin codigo", true},
    {"57200001", std::nullopt, true},
};

TEST_F(GoldenWinRunTest, HeaderAndChartWithShortSubaccountsWidened) {
  const RunOutcome outcome = Convert({.years = {"00"}, .accounts = kWidenedChart});
  ASSERT_TRUE(outcome.converted);
  ASSERT_EQ(outcome.companies.size(), 1u);
  EXPECT_EQ(outcome.companies[0].header_file.filename(), "Pruebas '2000.QXt");

  const std::string header = folder_.Read("data/Pruebas '2000.QXt");
  EXPECT_EQ(header.substr(0, 2), "01");
  // Groups give 1234 and subaccounts 789: the 4-digit subaccount length is also a group length and
  // is not listed.
  EXPECT_EQ(header.substr(25, 9), "1234 789 ");
  EXPECT_EQ(header.substr(89, 4), "0100");
  EXPECT_EQ(header.substr(176, 4), std::string(4, '\0'));

  const std::vector<Row> planc = Rows("PLANC");
  // The 4-digit subaccount 4300 gives two rows, one at group level 4 keeping its title and one
  // widened to 0004300; the record with no code writes nothing.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"4", "1"},       {"43", "2"},      {"430", "3"},      {"4301", "4"},      {"4300", "4"},
      {"0004300", "0"}, {"4300001", "0"}, {"43000001", "0"}, {"430000001", "0"}, {"57200001", "0"}};
  ASSERT_EQ(planc.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(planc[i].at("Cuenta"), expected[i].first);
    EXPECT_EQ(planc[i].at("Nivel"), expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(planc[4].at("Titulo"), "Cliente corto");
  EXPECT_EQ(planc[9].at("Titulo"), "");  // a Null title is blank
  EXPECT_TRUE(port_.Shown("1 registros omitidos: cuentas sin código"));
}

TEST_F(GoldenWinRunTest, JournalLines) {
  const RunOutcome outcome =
      Convert({.accounts = kWidenedChart,
               .lines = {{{2000, 3, 1}, "4300", 45, "  Venta  ", "D", 120},
                         {{2000, 3, 1}, "57200001", 45, "Venta", "H", 120},
                         {{1999, 12, 31}, "57200001", 46, "Ajuste", "d", 1234567.89},
                         {{1899, 12, 30}, "57200001", 47, "Sin fecha", "D", 5}}});

  const std::vector<Row> extra = Rows("EXTRA");
  ASSERT_EQ(extra.size(), 3u);
  EXPECT_EQ(extra[0].at("Fecha"), StoredDate(2000, 3, 1));
  // The journal account 4300 is widened like the chart's subaccount.
  EXPECT_EQ(extra[0].at("Cuenta"), "0004300");
  EXPECT_EQ(extra[0].at("Asiento"), "000045");
  // Blanks around the concept are trimmed.
  EXPECT_EQ(extra[0].at("Concepto"), "Venta");
  EXPECT_EQ(extra[0].at("TipoApunte"), "1");
  EXPECT_EQ(extra[0].at("DebeHaber"), "1");
  EXPECT_EQ(Number(extra[0], "Importe"), 120);
  EXPECT_EQ(extra[1].at("DebeHaber"), "2");
  EXPECT_EQ(Number(extra[1], "Importe"), -120);
  EXPECT_EQ(extra[2].at("Fecha"), "991231");
  EXPECT_EQ(extra[2].at("DebeHaber"), "2");  // only "D" is a debit
  EXPECT_EQ(Number(extra[2], "Importe"), -1234567.89);
  EXPECT_TRUE(port_.Shown("1 registros omitidos: apuntes sin fecha válida"));

  const CompanyTally& tally = outcome.companies.at(0).tally;
  // The skipped line's debit is taken off the source total before it is compared with the
  // journal's.
  EXPECT_EQ(tally.source().debit_total() -
                tally.skipped().at("apuntes sin fecha válida").amounts.debit_total(),
            tally.journal().debit_total());
  EXPECT_EQ(tally.source().credit_total(), tally.journal().credit_total());
}

TEST_F(GoldenWinRunTest, InvoiceLinesBecomeVatRecordsOfTheirBook) {
  GoldenWinDatabase database{.accounts = kWidenedChart};
  // Invoice fields: account, name, tax number, invoice number, two dates, entry number and kind;
  // Fecha takes the second date and Fecha2 the first, and kind E goes to the issued book, R to the
  // received one.
  database.invoices = {
      {"43000001", "Cliente ocho", "B12345678", "F-1", {2000, 3, 2}, {2000, 3, 1}, 7, "E"},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, {2000, 4, 2}, {2000, 4, 1}, 8, "R"},
      {"40000001", "Proveedor", "A1", "C-9", {2000, 5, 2}, {2000, 5, 1}, 9, "R"}};
  // Lines are entry, base, rate, surcharge rate, VAT and surcharge amount; entry 99 has no invoice
  // and is skipped.
  database.invoice_lines = {{7, 100, 16, 0, 16, 0}, {8, 50, 7, 1, 3.5, 0.5},
                            {7, 200, 16, 4, 32, 8}, {9, 10, 3, 0, 0.3, 0},
                            {7, 300, 0, 0, 0, 0},   {99, 1, 16, 0, 0.16, 0}};
  const struct {
    bool igic;
    std::string issued;
    std::string received;
  } books[] = {{false, "R", "S"}, {true, "C", "T"}};
  for (const auto& book : books) {
    SCOPED_TRACE(book.issued);
    fs::remove_all(ctx_.data_folder);
    fs::create_directories(ctx_.data_folder);
    port_.messages.clear();
    // The report is reset so the second run's tally and messages do not add to the first.
    ctx_.report = RunReport{};
    ASSERT_TRUE(Convert(database, book.igic).converted);

    const std::vector<Row> iva = Rows("IVA01");
    ASSERT_EQ(iva.size(), 5u);
    const std::vector<Row> first = RowsWith(iva, "Asiento", "000007");
    ASSERT_EQ(first.size(), 3u);
    for (const Row& line : first) {
      EXPECT_EQ(line.at("Libro"), book.issued);
      EXPECT_EQ(line.at("Registro"), "0000000001");
      EXPECT_EQ(line.at("Cuenta"), "43000001");
      EXPECT_EQ(line.at("Factura"), "F-1");
      EXPECT_EQ(line.at("Fecha"), StoredDate(2000, 3, 1));
      EXPECT_EQ(line.at("Fecha2"), StoredDate(2000, 3, 2));
    }
    EXPECT_EQ(Number(first[1], "Base"), 200);
    EXPECT_EQ(Number(first[1], "CuotaIva"), 32);
    EXPECT_EQ(Number(first[1], "CuotaRe"), 8);
    // 232 is base 200 plus VAT 32; the surcharge of 8 is not added to the total.
    EXPECT_EQ(Number(first[1], "Total"), 232);
    EXPECT_EQ(first[0].at("TipoIva"), "04");  // 16 %
    EXPECT_EQ(first[1].at("TipoIva"), "07");  // 16 % with 4 % surcharge
    EXPECT_EQ(first[2].at("TipoIva"), "01");  // exempt

    const Row received = RowsWith(iva, "Asiento", "000008").at(0);
    EXPECT_EQ(received.at("Libro"), book.received);
    EXPECT_EQ(received.at("Registro"), "0000000001");
    EXPECT_EQ(received.at("Cuenta"), "");  // Null: nothing of the invoice before
    EXPECT_EQ(received.at("Nombre"), "");
    EXPECT_EQ(received.at("TipoIva"), "06");  // 7 % with 1 %
    // Invoice 9 is the second in the received book, so its register is 2.
    EXPECT_EQ(RowsWith(iva, "Asiento", "000009").at(0).at("Registro"), "0000000002");
    EXPECT_EQ(RowsWith(iva, "Asiento", "000009").at(0).at("TipoIva"), "00");  // no 3 % type
    EXPECT_TRUE(port_.Shown("1 registros omitidos: líneas de factura sin su factura"));
  }
}

TEST_F(GoldenWinRunTest, AMissingDatabaseOrInvoiceBookIsSaid) {
  EXPECT_THROW(
      {
        try {
          ConvertGoldenWin(ctx_, {(folder_.path() / "otra.mdb").string(), "2000", "Pruebas"});
        } catch (const StopProgram& stop) {
          EXPECT_NE(std::string(stop.what()).find("No encontrado"), std::string::npos);
          throw;
        }
      },
      StopProgram);
  // The run stops before writing anything into the data folder.
  EXPECT_TRUE(fs::is_empty(ctx_.data_folder));

  // Without the invoice tables the chart and journal are still converted, and the run is marked to
  // review.
  const RunOutcome outcome = Convert({.accounts = kWidenedChart, .invoice_tables = false});
  EXPECT_TRUE(outcome.converted);
  EXPECT_TRUE(outcome.to_review);
  EXPECT_TRUE(port_.Shown("no tiene la tabla Libro Facturas"));
}

}  // namespace
}  // namespace xfer::golden_win
