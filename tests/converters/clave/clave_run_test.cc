/*
 * Tests the Clave conversion through ConvertClave with a ScriptedPort and reads the written tables
 * back from the data folder. WriteCompany writes one company's chart, journal and VAT register;
 * amount_rows decides whether the last live VAT line gets its amounts record. Convert first writes
 * the company table and then converts every company it lists. The tests check chart levels, DATOS
 * rows, header bytes, journal and VAT rows, two-digit codes, the totals tally, and the helpers in
 * clave_values.
 */
#include "converters/clave/clave_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converters/clave/clave_values.h"
#include "fixtures/clave_folder.h"
#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"
#include "store/program_profile.h"

namespace xfer::clave {
namespace {

namespace fs = std::filesystem;
using fixtures::ClaveJournal;
using fixtures::Number;
using fixtures::Row;
using fixtures::RowsWith;
using fixtures::ScriptedPort;
using fixtures::TempFolder;

class ClaveRunTest : public ::testing::Test {
 protected:
  ClaveRunTest() : ctx_(port_, ProgramProfile{}) {
    ctx_.program_folder = fs::path(XFER_SOURCE_DIR) / "tabulon";
    ctx_.data_folder = folder_.path() / "data";
    fs::create_directories(ctx_.data_folder);
    source_ = folder_.path() / "clave";
  }

  // Company `code` with codes of 1, 2, 3 and 8 characters, a journal and a VAT register of two
  // lines whose second has no amounts row when `amount_rows` is 1.
  void WriteCompany(const std::string& code, std::size_t amount_rows = 2) {
    // Only 43000001 should give a DATOS row: 43000002 has no tax number, and A0000001 and the
    // flagged 10-character code are left out.
    fixtures::WriteClaveChart(source_, code,
                              {{"4", "Grupo"},
                               {"43", "Clientes"},
                               {"430", "Clientes"},
                               {"43000001", "Cliente Uno", "B12345678"},
                               {"43000002", "Sin NIF"},
                               {"A0000001", "Letra", "X1"},           // no number: left out
                               {"4300000001", "Borrada", "Y", true},  // not counted either
                               {"70000000", "Ventas"}});
    // Entry numbers come from the digits after IVA, so IVA000012 and IVA12 both become entry
    // 000012. IVA13 has no amounts, and IVA14 has both a debit and a credit.
    ClaveJournal(source_, code)
        .Add({"IVA000012", "20030115", "43000001", 116, 0, "Factura\tuno"})
        .Add({"IVA12", "20030115", "70000000", 0, 116, "Factura"})
        .Add({"IVA13", "20030220", "70000000", 0, 0, "Sin importe"})
        .Add({"IVA14", "19990310", "43000002", 5, 3, "Ambos"});
    fixtures::WriteClaveVat(
        source_, code,
        {{"43000001", "Cliente Uno", "B12345678", "F-1", "R", 37, "20030115", 100, 16, 4, 16, 4},
         {"43000002", "Sin NIF", "", "F-2", "S", 38, "19990310", 0, 0, 0, 0, 0, true},
         {"43000002", "Sin NIF", "", "F-3", "S", 39, "19990310", 50, 7, 0, 3.5, 0}},
        amount_rows);
  }

  std::vector<Row> Rows(const std::string& code, const std::string& table) {
    return fixtures::ReadRows(ctx_.program_folder, ctx_.data_folder, code, table);
  }

  RunOutcome Convert(const std::vector<std::pair<std::string, std::string>>& companies) {
    fixtures::WriteClaveCompanies(source_, companies);
    // Every company in the written company table is converted, so the pairs passed in decide what
    // gets converted.
    return ConvertClave(ctx_, {source_, ListClaveCompanies(source_).companies});
  }

  TempFolder folder_;
  ScriptedPort port_;
  StoreContext ctx_;
  fs::path source_;
};

TEST_F(ClaveRunTest, ChartLevelsTaxNumbersAndHeader) {
  WriteCompany("5");
  ASSERT_TRUE(Convert({{"5", "Empresa Cinco"}}).converted);

  const auto planc = Rows("05", "PLANC");
  // Six rows: the eight chart entries minus A0000001 and the flagged 10-character code.
  ASSERT_EQ(planc.size(), 6u);
  const std::vector<std::pair<std::string, std::string>> levels = {
      {"4", "1"}, {"43", "2"}, {"430", "3"}, {"43000001", "0"}, {"70000000", "0"}};
  for (const auto& [code, level] : levels) {
    EXPECT_EQ(RowsWith(planc, "Cuenta", code).at(0).at("Nivel"), level) << code;
  }
  const auto datos = Rows("05", "DATOS");
  ASSERT_EQ(datos.size(), 1u);
  EXPECT_EQ(datos[0].at("Cuenta"), "43000001");
  EXPECT_EQ(datos[0].at("Nombre"), "Cliente Uno");
  EXPECT_EQ(datos[0].at("Cif"), "B12345678");

  const std::string header = folder_.Read("data/Empresa Cinco.QXt");
  EXPECT_EQ(header.substr(0, 2), "05");
  EXPECT_EQ(header.substr(25, 5), "123  ");  // the deleted 10-character code is not counted
  EXPECT_EQ(header.substr(30, 4), "8   ");
  EXPECT_EQ(header.substr(89, 4), "0399");  // month and year of the last live journal line
}

TEST_F(ClaveRunTest, JournalAndVatRegister) {
  WriteCompany("01", 1);
  ASSERT_TRUE(Convert({{"01", "Empresa Uno"}}).converted);

  const auto extra = Rows("01", "EXTRA");
  ASSERT_EQ(extra.size(), 4u);  // the row with both amounts gives two lines, none without
  EXPECT_EQ(extra[0].at("Fecha"), "A30115");
  EXPECT_EQ(extra[0].at("Asiento"), "000012");
  // The tab in the source concept comes out as a space.
  EXPECT_EQ(extra[0].at("Concepto"), "Factura uno");
  EXPECT_EQ(extra[0].at("TipoApunte"), "1");
  EXPECT_EQ(Number(extra[1], "Importe"), -116);
  EXPECT_EQ(extra[2].at("Asiento"), "000014");
  EXPECT_EQ(extra[2].at("DebeHaber"), "1");
  EXPECT_EQ(extra[3].at("DebeHaber"), "2");
  // IVA14, with debit 5 and credit 3, gives a debit line of 5 and a credit line stored as -3.
  EXPECT_EQ(Number(extra[3], "Importe"), -3);
  // IVA13 is the one line omitted for having no amounts.
  EXPECT_TRUE(port_.Shown("1 registros omitidos: apuntes sin importe"));

  const auto iva = Rows("01", "IVA01");
  ASSERT_EQ(iva.size(), 2u);
  const Row& sale = iva[0];
  EXPECT_EQ(sale.at("Cuenta"), "43000001");
  EXPECT_EQ(sale.at("Libro"), "R");
  EXPECT_EQ(sale.at("Factura"), "F-1");
  EXPECT_EQ(sale.at("TipoIva"), "16");
  EXPECT_EQ(sale.at("Asiento"), "000037");
  // Asiento and Registro both come from the VAT line's entry 37, padded to six and ten digits.
  EXPECT_EQ(sale.at("Registro"), "0000000037");
  EXPECT_EQ(sale.at("Fecha"), "A30115");
  EXPECT_EQ(sale.at("Fecha2"), "A30115");
  EXPECT_EQ(sale.at("Codigo"), "00");
  EXPECT_EQ(Number(sale, "Base"), 100);
  EXPECT_EQ(Number(sale, "CuotaIva"), 16);
  EXPECT_EQ(Number(sale, "CuotaRe"), 4);
  EXPECT_EQ(Number(sale, "Total"), 120);
  EXPECT_EQ(Number(sale, "PorcRe"), 4);
  // The third FCIVA record (the second is deleted) has no FCIVB record: zero amounts, a warning.
  const Row& unpaired = iva[1];
  EXPECT_EQ(unpaired.at("Factura"), "F-3");
  // With no amounts record every value is zero, and these zeros give type 01, as VatType(0, 0)
  // does below.
  EXPECT_EQ(unpaired.at("TipoIva"), "01");
  EXPECT_EQ(Number(unpaired, "Base"), 0);
  EXPECT_TRUE(port_.Shown("1 registros de FCIVA01.DBF sin su registro de importes"));
}

TEST_F(ClaveRunTest, CodesAndMissingTables) {
  WriteCompany("123");
  // 123 gets the first free code; 00 goes to 99; company 7 has no chart table: its header and
  // empty tables are written, and the missing table is reported.
  const RunOutcome outcome = Convert({{"123", "Larga"}, {"00", "Cero"}, {"7", "Sin plan"}});
  ASSERT_TRUE(outcome.converted);
  EXPECT_TRUE(port_.Shown(
      "Abacor No admite el numero de empresa: 123 por lo tanto se ha asignado el número 01"));
  EXPECT_TRUE(port_.Shown("Abacor no admite el numero de empresa 00"));
  EXPECT_TRUE(port_.Shown("fccue7.DBF: no existe"));
  EXPECT_EQ(folder_.Read("data/Larga.QXt").substr(0, 2), "01");
  // The journal of source company 123 lands in code 01.
  EXPECT_EQ(Rows("01", "EXTRA").size(), 4u);
  EXPECT_EQ(folder_.Read("data/Cero.QXt").substr(0, 2), "99");
  EXPECT_EQ(folder_.Read("data/Sin plan.QXt").substr(0, 2), "07");
  // Company 7 is padded to 07, and its chart table is still written, empty.
  EXPECT_TRUE(Rows("07", "PLANC").empty());
}

TEST_F(ClaveRunTest, SourceTotalsMatchTheJournalWritten) {
  // The generated company has 100 journal lines, and its seven customers are part of that data.
  fixtures::WriteGeneratedClaveCompany(source_, "01", {.lines = 100, .customers = 7});
  const RunOutcome outcome = Convert({{"01", "Generada"}});
  ASSERT_EQ(outcome.companies.size(), 1u);
  const CompanyTally& tally = outcome.companies[0].tally;
  EXPECT_EQ(tally.source_lines(), 100);
  // The source totals must equal the journal totals written, and the source debits must equal its
  // credits.
  EXPECT_EQ(tally.source(), tally.journal());
  EXPECT_EQ(tally.source().debit_total(), tally.source().credit_total());
}

TEST(ClaveValuesTest, CodesCleanTextAndVatTypes) {
  // TabulonCodeOf pads one digit to two and keeps two digits. It returns an empty string for 0,
  // for letters and for three characters.
  EXPECT_EQ(TabulonCodeOf("5"), "05");
  EXPECT_EQ(TabulonCodeOf("42"), "42");
  EXPECT_EQ(TabulonCodeOf("0"), "");
  EXPECT_EQ(TabulonCodeOf("A"), "");
  EXPECT_EQ(TabulonCodeOf("AB"), "");
  EXPECT_EQ(TabulonCodeOf("123"), "");
  // The explicit length keeps the NUL in the string; Clean turns both the tab and the NUL into
  // spaces.
  EXPECT_EQ(Clean(std::string("a\tb\0c", 5)), "a b c");
  // In these cases VatType gives the first value as two digits when it is nonzero, otherwise the
  // second value, and 01 when both are zero.
  EXPECT_EQ(VatType(16, 0), "16");
  EXPECT_EQ(VatType(7, 1), "07");
  EXPECT_EQ(VatType(0, 4), "04");
  EXPECT_EQ(VatType(0, 0), "01");
}

}  // namespace
}  // namespace xfer::clave
