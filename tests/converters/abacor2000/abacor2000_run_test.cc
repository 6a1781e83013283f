/*
 * Tests ConvertAbacor2000 end to end. Each test writes an Abacor database file with the fixture,
 * converts one year into data_ using a copy of the Tabulon program folder, and reads the written
 * tables back as rows keyed by field name. The chart and journal test checks how debit and credit
 * columns become signed lines. The VAT tests check books, type codes, skipped lines and the
 * copying of VAT types into the program folder.
 */
#include "converters/abacor2000/abacor2000_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fixtures/abacor2000_database.h"
#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"
#include "store/vat_rate_table.h"

namespace xfer::abacor2000 {
namespace {

namespace fs = std::filesystem;
using fixtures::AbacorDatabase;
using fixtures::Row;

// Both received and issued invoices of 2001 (and one of 2000), each with one VAT line, and the
// two VAT books without invoice.
AbacorDatabase VatDatabase() {
  AbacorDatabase data;
  data.years = {2000, 2001};
  // Types 2 and 3 both have rate 16; type 3 adds a surcharge of 4.
  data.vat_types = {
      {1, "Reducido", 7, 0}, {2, "General", 16, 0}, {3, "Con recargo", 16, 4}, {25, "Raro", 33, 0}};
  data.received_invoices = {
      {5, 2001, {2001, 2, 3}, 11, "40000001", "P-5", {2001, 2, 1}, "PROV", "B1"},
      {6, 2000, {2000, 2, 3}, 12, "40000001", "P-6", {2000, 2, 1}, "PROV", "B1"}};
  data.received_lines = {{5, "47200000", 16, 0, 100, 116},
                         {6, "47200000", 16, 0, 100, 116},
                         {9, "47200000", 16, 0, 100, 116},   // no such invoice
                         {5, "47200000", 33, 0, 10, 13.3}};  // no type of these rates
  data.issued_invoices = {
      {7, 2001, {2001, 3, 4}, 13, "43000001", "V-7", {2001, 3, 4}, "CLI", "B2"}};
  data.issued_lines = {{7, "47700000", 16, 4, 100, 120}};
  data.issued_book = {
      {"L-1", "47700000", "43000002", {2001, 5, 6}, "CLI 2", "B3", 50, 53.5, 2001, 14, 1, 7, 0}};
  data.received_book = {
      {"L-2", "47200000", "40000002", {2001, 6, 7}, "PROV 2", "B4", 10, 11.6, 2001, 15, 2, 16, 0},
      {"L-3", "47200000", "40000002", {2000, 6, 7}, "PROV 2", "B4", 10, 11.6, 2000, 15, 2, 16, 0}};
  return data;
}

class Abacor2000RunTest : public ::testing::Test {
 protected:
  // port_ is declared before ctx_, so it already exists when ctx_ binds to it. The program folder
  // is copied because copying VAT types rewrites its table.
  Abacor2000RunTest() : ctx_(port_) {
    fs::copy(XFER_SOURCE_DIR "/tabulon", program_);
    ctx_.program_folder = program_;
    ctx_.data_folder = data_;
    fs::create_directories(data_);
  }

  // Each call rewrites the database file, so a test can convert several times; the year defaults
  // to 2001.
  RunOutcome Convert(const AbacorDatabase& data, VatChoices vat = {}, std::string year = "2001") {
    fixtures::WriteAbacorDatabase(database_, data);
    return ConvertAbacor2000(ctx_, {database_, year, vat});
  }

  std::vector<Row> Rows(const std::string& table) {
    // Reads back the rows of company 01.
    return fixtures::ReadRows(program_, data_, "01", table);
  }

  fixtures::TempFolder folder_;
  const fs::path database_ = folder_.path() / "abacor" / "EMPRESA.mdb";
  const fs::path data_ = folder_.path() / "data";
  const fs::path program_ = folder_.path() / "program";
  fixtures::ScriptedPort port_;
  StoreContext ctx_;
};

TEST_F(Abacor2000RunTest, ChartAndTheJournalOfTheYear) {
  const RunOutcome outcome =
      Convert({.accounts = {{"4", "GRUPO", 1}, {"43000001", "CLIENTE", 0}},
               .entries = {{7, "43000001", {2001, 4, 2}, "VENTA", 0, 250, "F1"},
                           {7, "57000000", {2001, 4, 2}, "VENTA", 300, 50, "F1"},
                           {8, "43000001", {2000, 4, 2}, "OTRO AÑO", 10, 0, "F2"},
                           {9, "43000001", {2001, 5, 2}, "NEGATIVO", -5, 0, "F3"}}});
  ASSERT_TRUE(outcome.converted);
  // The header file is named by year and company name.
  ASSERT_TRUE(fs::exists(data_ / "2001 EMPRESA.QXt"));
  std::string header(182, '\0');
  std::ifstream(data_ / "2001 EMPRESA.QXt", std::ios::binary).read(header.data(), 182);
  EXPECT_EQ(header.substr(25, 9), "1234 0010");
  EXPECT_EQ(header.substr(89, 4), "0101");

  const std::vector<Row> chart = Rows("PLANC");
  EXPECT_EQ(chart.at(0).at("Nivel"), "1");
  EXPECT_EQ(chart.at(1).at("Titulo"), "CLIENTE");

  const std::vector<Row> journal = Rows("EXTRA");
  // Four lines result: the credit-only row gives one, the row with both amounts gives two, the row
  // of 2000 gives none, and the negative debit gives one.
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[0].at("DebeHaber"), "2");  // debit 0, credit 250
  // A credit is written as a negative amount with DebeHaber 2, and the entry number is zero-padded
  // to six digits.
  EXPECT_EQ(journal[0].at("Importe"), "-250");
  EXPECT_EQ(journal[0].at("Asiento"), "000007");
  EXPECT_EQ(journal[0].at("Fecha"), "A10402");
  EXPECT_EQ(journal[1].at("Importe"), "300");  // a row with both amounts gives two lines
  EXPECT_EQ(journal[2].at("Importe"), "-50");
  EXPECT_EQ(journal[3].at("DebeHaber"), "2");
  // A negative debit of -5 is written as a credit line with amount -5.
  EXPECT_EQ(journal[3].at("Importe"), "-5");
  const CompanyTally& tally = outcome.companies.at(0).tally;
  // Nothing of 2001 was dropped, so the source and journal totals match.
  EXPECT_EQ(tally.source(), tally.journal());
}

TEST_F(Abacor2000RunTest, VatLinesWithTheirInvoicesTypesAndBooks) {
  // The igic choice changes book letters S to T and R to C, and by_type changes the type codes;
  // both keep the same five lines.
  const struct {
    VatChoices vat;
    std::vector<std::string> books;  // received invoice, issued, issued book, received book
    std::vector<std::string> types;
  } cases[] = {
      {{}, {"S", "S", "R", "R", "S"}, {"04", "00", "07", "03", "04"}},
      {{.igic = true}, {"T", "T", "C", "C", "T"}, {"04", "00", "07", "03", "04"}},
      {{.by_type = true}, {"S", "S", "R", "R", "S"}, {"02", "00", "03", "01", "02"}},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty data folder and a fresh report, so the skipped count checked
    // below belongs to this run alone.
    fs::remove_all(data_);
    fs::create_directories(data_);
    ctx_.report = RunReport();
    Convert(VatDatabase(), c.vat);
    const std::vector<Row> vat = Rows("IVA01");
    ASSERT_EQ(vat.size(), 5u);
    for (std::size_t i = 0; i < vat.size(); ++i) {
      EXPECT_EQ(vat[i].at("Libro"), c.books[i]) << i;
      EXPECT_EQ(vat[i].at("TipoIva"), c.types[i]) << i;
    }
    EXPECT_EQ(vat[0].at("Cuenta"), "40000001");
    EXPECT_EQ(vat[0].at("CuentaIva"), "47200000");
    EXPECT_EQ(vat[0].at("Factura"), "P-5");
    EXPECT_EQ(vat[0].at("Asiento"), "000011");
    EXPECT_EQ(vat[0].at("Nombre"), "PROV");
    EXPECT_EQ(vat[0].at("Fecha"), "A10201");
    EXPECT_EQ(vat[3].at("Factura"), "L-1");
    EXPECT_EQ(vat[3].at("Total"), "53.5");
    // The line whose invoice is missing is counted, not booked against another invoice.
    EXPECT_EQ(ctx_.report.skipped().at("línea de IVA sin factura en Facturas_a_pagar"), 1);
  }
}

TEST_F(Abacor2000RunTest, CopiedVatTypesBecomeTabulonsTypes) {
  Convert(VatDatabase(), {.copy_vat_types = true});
  const VatRateTable types = VatRateTable::Read(program_);
  // Copying fills a table of 20 entries, with Abacor type 2 at index 1 and type 3, with its
  // surcharge of 4, at index 2.
  ASSERT_EQ(types.entries.size(), 20u);
  EXPECT_EQ(types.entries[1].description, "General");
  EXPECT_EQ(types.entries[2].surcharge, 4);
  const std::vector<Row> vat = Rows("IVA01");
  EXPECT_EQ(vat.at(0).at("TipoIva"), "02");  // 16 % is now type 2
}

TEST_F(Abacor2000RunTest, WithoutAYearNothingIsWritten) {
  // An empty year stops the run before anything is written, and the port shows the message.
  const RunOutcome outcome = Convert({}, {}, "");
  EXPECT_FALSE(outcome.converted);
  EXPECT_TRUE(port_.Shown("Debe elegir un año de la lista para convertirlo"));
  EXPECT_TRUE(fs::is_empty(data_));
}

}  // namespace
}  // namespace xfer::abacor2000
