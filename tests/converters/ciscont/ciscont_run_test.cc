/*
 * Tests the CIS-CONT conversion by calling ConvertCisCont directly with a ScriptedPort, which
 * records the messages shown and answers questions, and then reads the written tables back through
 * the tabulon program folder. WriteCompany builds one company whose chart, journal, VAT registers
 * and bills mix rows that should be converted with rows that should be left out. Convert picks the
 * named numbers out of ListCisContCompanies and converts only those. The tests cover chart levels,
 * journal lines and header bytes, both VAT books with and without the IGIC option, mapping
 * three-character numbers to two-digit codes, missing tables, and the totals tally.
 */
#include "converters/ciscont/ciscont_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converters/ciscont/ciscont_companies.h"
#include "fixtures/ciscont_folder.h"
#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"
#include "store/header_record.h"
#include "store/program_profile.h"

namespace xfer::ciscont {
namespace {

namespace fs = std::filesystem;
using fixtures::CisContJournal;
using fixtures::Number;
using fixtures::Row;
using fixtures::RowsWith;
using fixtures::ScriptedPort;
using fixtures::TempFolder;

class CisContRunTest : public ::testing::Test {
 protected:
  // port_ is declared before ctx_, so it is already constructed when ctx_ is built from it.
  CisContRunTest() : ctx_(port_, ProgramProfile{}) {
    ctx_.program_folder = fs::path(XFER_SOURCE_DIR) / "tabulon";
    ctx_.data_folder = folder_.path() / "data";
    fs::create_directories(ctx_.data_folder);
    source_ = folder_.path() / "cis";
  }

  // Company `number` with a chart of four group levels and 8-digit subaccounts, a journal of two
  // entries (2003 and 1999), both VAT registers and two bills.
  void WriteCompany(const std::string& number) {
    // Entries of levels 1 to 4 are the group accounts 4, 43, 430 and 4300, and level 5 marks the
    // eight-character subaccounts.
    fixtures::WriteCisContChart(source_, number,
                                {{"4", "Grupo 4", "1"},
                                 {"43", "Clientes", "2"},
                                 {"430", "Clientes", "3"},
                                 {"4300", "Clientes euros", "4"},
                                 {"43000001", "Cliente Uno", "5"},
                                 {"A0000001", "Letra", "5"},  // not a number: left out
                                 {"43000009", "Borrado", "5", true},
                                 {"40000001", "Proveedor", "5"},
                                 {"70000000", "Ventas", "5"}});
    CisContJournal(source_, number)
        .Add({12, "20030115", "43000001", 116, "D", "  Factura  ", "F-1"})
        .Add({12, "20030115", "70000000", 116, "H", "Factura", "F-1"})
        .Add({13, "19991231", "40000001", 50, "X", "Otro tipo"})  // left out
        .Add({14, "20030720", "70000000", 9, "D", "Borrado", "", true})
        .Add({15, "20030820", "40000001", 7.5, "D", "Pago"})
        .Add({15, "20030820", "70000000", 7.5, "H", "Pago"});
    // The amount 100.00005 checks rounding to two decimals. The second purchase has rate 0 and is
    // dropped, which leaves one purchase row in IVA01.
    fixtures::WriteCisContVat(
        source_, "IVS", number,
        {{"40000001", " Proveedor ", "A1", " C-7 ", 100.00005, "03", 15, "19991231", 16, 4},
         {"40000001", "Exento", "A1", "C-8", 50, "00", 16, "19991231", 0, 4}});  // rate 0: out
    fixtures::WriteCisContVat(
        source_, "IVR", number,
        {{"43000001", "Cliente Uno", "B2", "F-1", 100, "01", 12, "20030115", 16}});
    // The first bill's account and concept carry padding that the test expects to be trimmed.
    // Account 49999999 is not in the chart, so that bill ends up with no title.
    fixtures::WriteCisContBills(source_, number,
                                {{"20030301", " 43000001", " Recibo 1 ", "02", 116},
                                 {"20030401", "49999999", "Sin cuenta", "02", 5}});
  }

  std::vector<Row> Rows(const std::string& code, const std::string& table) {
    return fixtures::ReadRows(ctx_.program_folder, ctx_.data_folder, code, table);
  }

  // Only numbers found by ListCisContCompanies go into the request; a requested number missing
  // from the source is skipped without a message.
  RunOutcome Convert(const std::vector<std::string>& numbers) {
    CisContRequest request{source_, {}};
    for (const ListedCompany& company : ListCisContCompanies(source_).companies) {
      if (std::find(numbers.begin(), numbers.end(), company.code) != numbers.end()) {
        request.companies.push_back(company);
      }
    }
    return ConvertCisCont(ctx_, request);
  }

  TempFolder folder_;
  ScriptedPort port_;
  StoreContext ctx_;
  fs::path source_;
};

TEST_F(CisContRunTest, ChartJournalAndHeader) {
  WriteCompany("001");
  ASSERT_TRUE(Convert({"001"}).converted);

  const auto planc = Rows("01", "PLANC");
  // Seven rows: the nine chart entries minus A0000001, which is not a number, and minus the
  // flagged 43000009.
  ASSERT_EQ(planc.size(), 7u);
  EXPECT_EQ(planc[3].at("Cuenta"), "4300");
  EXPECT_EQ(planc[3].at("Nivel"), "4");
  EXPECT_EQ(planc[4].at("Titulo"), "Cliente Uno");
  EXPECT_EQ(planc[4].at("Nivel"), "0");  // level 5 is the subaccount level
  EXPECT_TRUE(RowsWith(planc, "Cuenta", "A0000001").empty());

  const auto extra = Rows("01", "EXTRA");
  ASSERT_EQ(extra.size(), 4u);
  EXPECT_EQ(extra[0].at("Fecha"), "A30115");
  EXPECT_EQ(extra[0].at("Asiento"), "000012");
  // The concept joins the trimmed text Factura and the document F-1 with one space.
  EXPECT_EQ(extra[0].at("Concepto"), "Factura F-1");
  EXPECT_EQ(extra[0].at("DebeHaber"), "1");
  EXPECT_EQ(extra[0].at("TipoApunte"), "");
  // Credit lines are stored negative with DebeHaber 2, so the 116 credit of entry 12 reads back as
  // -116.
  EXPECT_EQ(Number(extra[1], "Importe"), -116);
  EXPECT_EQ(extra[1].at("DebeHaber"), "2");
  EXPECT_EQ(Number(extra[2], "Importe"), 7.5);
  // The 116 debit to 43000001 also shows up in the Debe01 total of the group account 430.
  EXPECT_EQ(Number(RowsWith(Rows("01", "PLANC"), "Cuenta", "430").at(0), "Debe01"), 116);
  EXPECT_TRUE(port_.Shown("1 registros omitidos: apuntes sin tipo D ni H"));

  const std::string header = folder_.Read("data/CIS-CONT 001.QXt");
  EXPECT_EQ(header.substr(0, 2), "01");
  EXPECT_EQ(header.substr(2, 12), "CIS-CONT 001");
  EXPECT_EQ(header.substr(25, 5), "1234 ");
  EXPECT_EQ(header.substr(30, 4), "8   ");
  EXPECT_EQ(header.substr(89, 4), "0803");  // month and year of the last live journal line
}

TEST_F(CisContRunTest, VatBooksAndBills) {
  const struct {
    bool igic;
    std::string input;
    std::string output;
  } cases[] = {{false, "S", "R"}, {true, "T", "C"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.igic);
    WriteCompany("001");
    // The IGIC choice is answered through the option keyed by kIgicCaption.
    port_.options[std::string(kIgicCaption)] = c.igic;
    port_.default_answer = Answer::kYes;  // overwrite the company of the case before
    ASSERT_TRUE(Convert({"001"}).converted);

    const auto iva = Rows("01", "IVA01");
    ASSERT_EQ(iva.size(), 2u);
    const Row& purchase = iva[0];
    EXPECT_EQ(purchase.at("Libro"), c.input);
    EXPECT_EQ(purchase.at("Registro"), "0000000001");
    EXPECT_EQ(purchase.at("Nombre"), "Proveedor");
    EXPECT_EQ(purchase.at("Factura"), "C-7");
    EXPECT_EQ(purchase.at("TipoIva"), "03");
    // Asiento is entry 15 from the purchase's VAT record, padded to six digits.
    EXPECT_EQ(purchase.at("Asiento"), "000015");
    EXPECT_EQ(purchase.at("Fecha"), "991231");
    EXPECT_EQ(purchase.at("Fecha2"), "991231");
    EXPECT_EQ(purchase.at("Codigo"), "00");
    EXPECT_EQ(purchase.at("CuentaIva"), "");
    EXPECT_EQ(Number(purchase, "PorcRe"), 4);
    // 100.00005 is stored as 100.00 by the table's two decimals: VAT 16, surcharge 4.
    EXPECT_DOUBLE_EQ(Number(purchase, "CuotaIva"), 16);
    EXPECT_DOUBLE_EQ(Number(purchase, "CuotaRe"), 4);
    EXPECT_DOUBLE_EQ(Number(purchase, "Total"), 120);
    const Row& sale = iva[1];  // one counter across both tables
    EXPECT_EQ(sale.at("Libro"), c.output);
    EXPECT_EQ(sale.at("Registro"), "0000000002");
    EXPECT_EQ(sale.at("Fecha"), "A30115");
    EXPECT_DOUBLE_EQ(Number(sale, "Total"), 116);

    const auto efect = Rows("01", "EFECT");
    ASSERT_EQ(efect.size(), 2u);
    EXPECT_EQ(efect[0].at("Vencimiento"), "A30301");
    EXPECT_EQ(efect[0].at("Cuenta"), "43000001");
    EXPECT_EQ(efect[0].at("Titulo"), "Cliente Uno");
    EXPECT_EQ(efect[0].at("Concepto"), "Recibo 1");
    EXPECT_EQ(efect[0].at("Cartera"), "02");
    EXPECT_EQ(Number(efect[0], "Importe"), 116);
    // Account 49999999 has no chart entry, so no title is found for the second bill.
    EXPECT_EQ(efect[1].at("Titulo"), "");
  }
}

TEST_F(CisContRunTest, CodesFromTheCompanyNumber) {
  // 100 goes to 00 and so 99; 120 is cut to 20 with a warning; 020 would go to 20 too and gets
  // the first free code instead of overwriting it.
  for (const std::string number : {"100", "120", "020"}) WriteCompany(number);
  ASSERT_TRUE(Convert({"100", "120", "020"}).converted);

  EXPECT_TRUE(
      port_.Shown("Tabulon solo admite dos digitos en el numero de empresa.  Empresa 120 "
                  "será truncado a 20"));
  EXPECT_TRUE(port_.Shown("Tabulon no admite el numero de empresa 00"));
  EXPECT_TRUE(
      port_.Shown("La empresa 120 iría a la empresa Tabulon 20, ya usada por la empresa "
                  "020 en esta conversión; se convierte en la empresa 01"));
  EXPECT_EQ(folder_.Read("data/CIS-CONT 100.QXt").substr(0, 2), "99");
  EXPECT_EQ(folder_.Read("data/CIS-CONT 020.QXt").substr(0, 2), "20");
  EXPECT_EQ(folder_.Read("data/CIS-CONT 120.QXt").substr(0, 2), "01");
  // Companies 020 and 120 each get their own four journal lines, so 120 did not write over code
  // 20.
  EXPECT_EQ(Rows("20", "EXTRA").size(), 4u);
  EXPECT_EQ(Rows("01", "EXTRA").size(), 4u);
}

TEST_F(CisContRunTest, ListAndMissingTables) {
  WriteCompany("001");
  // File names match in any case: the lower-case pla120.dbf is listed as company 120.
  folder_.Write("cis/pla120.dbf", "");
  folder_.Write("cis/PLA12.DBF", "");  // no three-character number: not a company
  const CompanyList list = ListCisContCompanies(source_);
  // Two companies are listed, 001 and 120, because PLA12.DBF has no three-character number.
  ASSERT_EQ(list.companies.size(), 2u);
  EXPECT_EQ(list.companies[0].row, "001");
  EXPECT_EQ(list.companies[1].code, "120");
  // The name is built from the number, as in CIS-CONT 120.
  EXPECT_EQ(list.companies[1].name, "CIS-CONT 120");
  // A folder with no chart tables gives an empty list and this message.
  EXPECT_EQ(ListCisContCompanies(folder_.path()).message, "NO HAY EMPRESAS");

  // Company 120 has an empty chart and no other table: still a company, with its header.
  ASSERT_TRUE(Convert({"120"}).converted);
  EXPECT_TRUE(Rows("20", "PLANC").empty());
  // The header bytes here match those of company 001, whose chart has rows, so they do not come
  // from the chart's content.
  EXPECT_EQ(folder_.Read("data/CIS-CONT 120.QXt").substr(25, 5), "1234 ");
  // The missing journal is reported through the port, yet the company still counts as converted.
  EXPECT_TRUE(port_.Shown("MOV120.DBF: no existe"));
}

TEST_F(CisContRunTest, SourceTotalsMatchTheJournalWritten) {
  // The generated company has 100 journal lines, and its seven customers are part of that data.
  fixtures::WriteGeneratedCisContCompany(source_, "001", {.lines = 100, .customers = 7});
  const RunOutcome outcome = Convert({"001"});
  ASSERT_EQ(outcome.companies.size(), 1u);
  const CompanyTally& tally = outcome.companies[0].tally;
  EXPECT_EQ(tally.source_lines(), 100);
  // The totals read from the source must equal those written to the journal, and the source must
  // balance.
  EXPECT_EQ(tally.source(), tally.journal());
  EXPECT_EQ(tally.source().debit_total(), tally.source().credit_total());
}

}  // namespace
}  // namespace xfer::ciscont
