/*
 * Tests ConvertTinfor directly with a scripted port. The fixture writes a Tinfor company '010'
 * into a temporary source folder, the port answers the code prompt and overwrite questions, and
 * tables are read back from the data folder with the program's definitions. Each distinct journal
 * year becomes one company, coded by its two year digits unless the prompt changes it, with a
 * header 'Empresa Tinfor <year>.QXt'. Tests cover chart levels, addresses, opening entries,
 * journal and VAT rows, fixed assets copied between companies, recalculated balances and
 * summaries. They also cover runs that must end with nothing written or nothing half done.
 */
#include "converters/tinfor/tinfor_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_company.h"
#include "fixtures/tinfor_readback.h"
#include "frame/reconciliation_report.h"
#include "store/codecs.h"
#include "store/company_summary.h"
#include "store/stop_program.h"

namespace xfer::tinfor {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using fixtures::Row;
using fixtures::RowsWith;
using fixtures::TinforBooks;

class TinforRunTest : public ::testing::Test {
 protected:
  // context_ takes port_ at construction, so port_ is declared before it; folder_ also comes
  // first, and context_'s folders point inside it.
  TinforRunTest() : context_(port_, TinforProfile()) {
    context_.program_folder = fs::path(XFER_SOURCE_DIR) / "tabulon";
    context_.data_folder = folder_.path() / "data";
    fs::create_directories(context_.data_folder);
    source_ = folder_.path() / "tinfor";
    fs::create_directories(source_);
  }

  RunOutcome Run(const std::string& number = "010") {
    // number is the prefix of the source file names, as in '010asie'.
    return ConvertTinfor(context_, {source_, number});
  }
  void Write(const TinforBooks& books) { fixtures::WriteTinforCompany(source_, "010", books); }

  std::vector<Row> Rows(const std::string& code, const std::string& table) const {
    return fixtures::ReadRows(context_.program_folder, context_.data_folder, code, table);
  }
  // The header record of "Empresa Tinfor <year>.QXt".
  std::string Header(const std::string& name) const {
    return folder_.Read("data/" + name + ".QXt").substr(0, 182);
  }

  fixtures::ScriptedPort port_;
  fixtures::TempFolder folder_;
  StoreContext context_;
  fs::path source_;
};

// A journal line of `year` that makes the year a company.
fixtures::TinforLine LineOf(int year, std::string account = "430000001", std::int64_t debit = 100,
                            std::int64_t credit = 0) {
  // Every line falls on 10 March with entry '    1', so lines of one year differ only in account
  // and amounts.
  return {year, 3, 10, std::move(account), "    1", "Linea", debit, credit};
}

TEST_F(TinforRunTest, OneCompanyPerYearInTheOrderMetWithTheCodesConfirmed) {
  // Two lines of 1997 and one of 1998 make two companies in the order first met. A single prompt
  // holds one field per year, keyed by the two year digits and defaulting to them.
  Write({.lines = {LineOf(1997), LineOf(1998), LineOf(1997)}});
  // The scripted port answers the 98 field with 05, while 97 keeps its default.
  port_.prompt_values = {{"98", "05"}};
  const RunOutcome outcome = Run();

  ASSERT_TRUE(outcome.converted);
  ASSERT_EQ(port_.prompts.size(), 1u);
  ASSERT_EQ(port_.prompts[0].size(), 2u);
  EXPECT_EQ(port_.prompts[0][0].caption, "Nº Empresa año 97");
  EXPECT_EQ(port_.prompts[0][0].value, "97");
  EXPECT_EQ(port_.prompts[0][1].key, "98");
  ASSERT_EQ(outcome.companies.size(), 2u);
  EXPECT_EQ(outcome.companies[0].code, "97");
  EXPECT_EQ(outcome.companies[1].code, "05");

  const std::string h97 = Header("Empresa Tinfor 97");
  EXPECT_EQ(h97.substr(0, 2), "97");
  EXPECT_EQ(h97.substr(89, 4), "0197");
  const std::string h98 = Header("Empresa Tinfor 98");
  EXPECT_EQ(h98.substr(0, 2), "05");
  EXPECT_EQ(h98.substr(89, 4), "0198");
  // The two 1997 lines go to company 97 and the single 1998 line to 05.
  EXPECT_EQ(Rows("97", "EXTRA").size(), 2u);
  EXPECT_EQ(Rows("05", "EXTRA").size(), 1u);
  EXPECT_TRUE(port_.Shown("Conversión terminada"));
}

TEST_F(TinforRunTest, ChartLevelsAndHeaderBytes) {
  // Levels come from the numeric codes: 430 is 1, 4300 is 2, '430-0001' becomes '430 0001' at
  // level 3, and 430000001 is level 0. 'A12', the code with a NUL and ' 57' are dropped, leaving 4
  // rows.
  Write({.accounts = {{"430", "Clientes"},
                      {"4300", "Clientes nacionales"},
                      {"430000001",
                       "Espa\xA4"
                       "a S.A."},
                      {"430-0001", "Con guion"},
                      {"A12", "Letra"},
                      {std::string("43\0", 3), "Byte cero"},
                      {" 57", "Blanco"}},
         .lines = {LineOf(1998)}});
  ASSERT_TRUE(Run().converted);

  const std::vector<Row> planc = Rows("98", "PLANC");
  ASSERT_EQ(planc.size(), 4u);
  EXPECT_EQ(planc[0].at("Cuenta"), "430");
  EXPECT_EQ(planc[0].at("Nivel"), "1");
  EXPECT_EQ(planc[1].at("Nivel"), "2");
  EXPECT_EQ(planc[2].at("Titulo"),
            "Espa\xF1"
            "a S.A.");
  EXPECT_EQ(planc[2].at("Nivel"), "0");
  EXPECT_EQ(planc[3].at("Cuenta"), "430 0001");
  EXPECT_EQ(planc[3].at("Nivel"), "3");

  // These header fields change with the chart; an empty chart leaves '234  0010' at offset 25.
  const std::string header = Header("Empresa Tinfor 98");
  EXPECT_EQ(header.substr(25, 5), "348  ");
  EXPECT_EQ(header.substr(30, 4), "009 ");
  EXPECT_EQ(header.substr(85, 4), "6615");
}

TEST_F(TinforRunTest, AnEmptyChartStillGetsTheDefaultHeader) {
  // The chart file 'pcta' exists but is empty.
  Write({.lines = {LineOf(1998)}, .empty_files = {"pcta"}});
  ASSERT_TRUE(Run().converted);
  const std::string header = Header("Empresa Tinfor 98");
  EXPECT_EQ(header.substr(0, 2), "98");
  EXPECT_EQ(header.substr(25, 9), "234  0010");
  // The account of the line reaches PLANC through the recalculation.
  const std::vector<Row> planc = Rows("98", "PLANC");
  ASSERT_EQ(planc.size(), 1u);
  EXPECT_EQ(planc[0].at("Titulo"), "Cuenta inexistente");
}

TEST_F(TinforRunTest, AddressDataSplitsThePostalCodeFromTheTown) {
  // The first address has '28001 MADRID', giving CodPostal 28001 and Poblacion MADRID; the second
  // has no leading number, so its CodPostal stays empty.
  Write({.addresses = {{"430000001", "Cliente Uno", "Calle Mayor 1", "28001 MADRID", "MADRID",
                        "B12345678", "texto veinte", "texto diez"},
                       {"430000002", "Cliente Dos", "Plaza Nueva", "SEVILLA", "SEVILLA",
                        "A87654321", "", ""}},
         .lines = {LineOf(1998)}});
  ASSERT_TRUE(Run().converted);
  const std::vector<Row> datos = Rows("98", "DATOS");
  ASSERT_EQ(datos.size(), 2u);
  EXPECT_EQ(datos[0].at("Cuenta"), "430000001");
  EXPECT_EQ(datos[0].at("CodPostal"), "28001");
  EXPECT_EQ(datos[0].at("Poblacion"), "MADRID");
  EXPECT_EQ(datos[0].at("Cif"), "B12345678");
  EXPECT_EQ(datos[0].at("Domicilio"), "Calle Mayor 1");
  EXPECT_EQ(datos[0].at("Texto1"), "texto veinte");
  EXPECT_EQ(datos[0].at("Texto2"), "texto diez");
  EXPECT_EQ(datos[1].at("CodPostal"), "");
  EXPECT_EQ(datos[1].at("Poblacion"), "SEVILLA");
}

TEST_F(TinforRunTest, OpeningEntryFromTheBalancesOfTheYear) {
  // Only the two non-zero subaccount balances of 1998, the company's year, reach the opening
  // entry. 4300, the 1997 balance and the zero balance are all left out.
  Write({.balances = {{1998, "430000001", -150000},
                      {1998, "4300", 5000},
                      {1997, "430000002", 700},
                      {1998, "570000001", 0},
                      {1998, "570000002", 250000}},
         .lines = {LineOf(1998)}});
  ASSERT_TRUE(Run().converted);
  const std::vector<Row> opening = RowsWith(Rows("98", "EXTRA"), "TipoApunte", "A");
  ASSERT_EQ(opening.size(), 2u);
  EXPECT_EQ(opening[0].at("Fecha"), "980101");
  EXPECT_EQ(opening[0].at("Cuenta"), "430000001");
  EXPECT_EQ(opening[0].at("Asiento"), "000000");
  EXPECT_EQ(opening[0].at("Concepto"), "Asiento de Apertura");
  // A negative balance becomes a credit row with the amount kept negative, and a positive one
  // becomes a debit row.
  EXPECT_EQ(opening[0].at("DebeHaber"), "2");
  EXPECT_DOUBLE_EQ(fixtures::Number(opening[0], "Importe"), -150000);
  EXPECT_EQ(opening[1].at("Cuenta"), "570000002");
  EXPECT_EQ(opening[1].at("DebeHaber"), "1");
  EXPECT_DOUBLE_EQ(fixtures::Number(opening[1], "Importe"), 250000);
}

TEST_F(TinforRunTest, JournalLinesOfAYearFrom2000CarryTheCenturyLetter) {
  Write({.lines = {{2003, 1, 15, "430000001", "   12", " Venta a\xA4o ", 1000, 2500},
                   {2003, 1, 16, "700000001", "ABCDE", "Venta", 0, 2500},
                   {2003, 2, 1, "700000001", "    3", "Borrada", 10, 0, false},
                   {2003, 2, 1, "X00000001", "    4", "Sin cuenta", 10, 0},
                   {2003, 2, 1, "700000001", "    5", "Sin importe", 0, 0}},
         .vat = {{'2', 20030115, "430000001", "B1", "Cliente", "F1", {{1000, 16, 160}}}}});
  ASSERT_TRUE(Run().converted);
  const std::vector<Row> extra = Rows("03", "EXTRA");
  ASSERT_EQ(extra.size(), 3u);
  // A year of 2000 onward is written with 'A': 15/01/2003 gives A30115.
  EXPECT_EQ(extra[0].at("Fecha"), "A30115");
  EXPECT_EQ(extra[0].at("Asiento"), "000012");
  EXPECT_EQ(extra[0].at("Concepto"), "Venta a\xF1o");
  EXPECT_EQ(extra[0].at("DebeHaber"), "1");
  EXPECT_DOUBLE_EQ(fixtures::Number(extra[0], "Importe"), 1000);
  EXPECT_EQ(extra[0].at("TipoApunte"), "1");
  // A line with both amounts gives a credit line of the same entry too.
  EXPECT_EQ(extra[1].at("Asiento"), "000012");
  EXPECT_EQ(extra[1].at("DebeHaber"), "2");
  EXPECT_DOUBLE_EQ(fixtures::Number(extra[1], "Importe"), -2500);
  EXPECT_EQ(extra[2].at("Asiento"), "00000");
  EXPECT_EQ(extra[2].at("DebeHaber"), "2");
  EXPECT_DOUBLE_EQ(fixtures::Number(extra[2], "Importe"), -2500);

  // VAT dates take the same form as journal dates.
  EXPECT_EQ(Rows("03", "IVA01").at(0).at("Fecha"), "A30115");
  EXPECT_EQ(Header("Empresa Tinfor 03").substr(89, 4), "0103");
}

// The reconciliation of a run: a line skipped is explained by its amount; a line whose month is
// no month reaches no period of the source, and shows as a difference.
TEST_F(TinforRunTest, TheReportExplainsASkippedLineAndMarksALineOfNoMonth) {
  Write({.accounts = {{"430000001", "Cliente"}},
         .lines = {{2003, 1, 15, "430000001", "    1", "Venta", 1000, 0},
                   {2003, 2, 1, "X00000001", "    2", "Sin cuenta", 10, 0}}});
  RunOutcome outcome = Run();
  ASSERT_TRUE(outcome.converted);
  // The line with an unknown account is skipped with its amount recorded, so the difference is
  // explained.
  ASSERT_EQ(CheckCompanies(outcome).size(), 1u);
  EXPECT_EQ(CheckCompanies(outcome)[0].agreement, Agreement::kExplained);
  EXPECT_FALSE(HasUnexplainedDifference(outcome));

  // The second Write replaces the source files of company 010, and the run converts company 03
  // again.
  Write({.accounts = {{"430000001", "Cliente"}},
         .lines = {{2003, 1, 15, "430000001", "    1", "Venta", 1000, 0},
                   {2003, 13, 1, "430000001", "    2", "Mes 13", 10, 0}}});
  outcome = Run();
  ASSERT_TRUE(outcome.converted);
  EXPECT_TRUE(outcome.to_review);
  EXPECT_TRUE(HasUnexplainedDifference(outcome));
}

TEST_F(TinforRunTest, LinesOfOneYearWrittenWithAnotherBytePatternAreKept) {
  // The same year written with a different sign nibble must still read as 1998: one company, one
  // prompt field, and both lines in EXTRA.
  std::string other_pattern = fixtures::AsieRecordBytes(LineOf(1998, "570000001", 0, 100));
  other_pattern[4] = static_cast<char>(0x8F);  // 1998 with the sign nibble F instead of C
  fixtures::TinforFileWriter asie(source_, "010", "asie");
  asie.Append(fixtures::AsieRecordBytes(LineOf(1998)));
  asie.Append(other_pattern);
  asie.Close();

  const RunOutcome outcome = Run();
  ASSERT_EQ(outcome.companies.size(), 1u);
  ASSERT_EQ(port_.prompts.at(0).size(), 1u);
  EXPECT_EQ(Rows("98", "EXTRA").size(), 2u);
}

TEST_F(TinforRunTest, VatBookWithBooksRegisterNumbersAndTypes) {
  // Type '1' goes to book S and '2' to book R. Two of the first invoice's three lines reach IVA01,
  // both with Registro 1. The 1997 invoice and the deleted one are left out, so there are 4 rows.
  Write({.lines = {LineOf(1998)},
         .vat = {{'1',
                  19980310,
                  "400000001",
                  "B11111111",
                  "Proveedor",
                  "  F-1 ",
                  {{10000, 16, 1600}, {0, 4, 0}, {5000, 7, 350}}},
                 {'1', 19980311, "400000002", "B2", "Otro", "F-2", {{2000, 12, 240}}},
                 {'2', 19980312, "430000001", "B3", "Cliente", "V-1", {{3000, 16, 480}}},
                 {'1', 19970101, "400000001", "B1", "Otro año", "F-0", {{10, 16, 1}}},
                 {'1', 19980313, "400000001", "B1", "Borrado", "F-9", {{10, 16, 1}}, false}}});
  ASSERT_TRUE(Run().converted);
  const std::vector<Row> iva = Rows("98", "IVA01");
  ASSERT_EQ(iva.size(), 4u);
  EXPECT_EQ(iva[0].at("Libro"), "S");
  EXPECT_EQ(iva[0].at("Registro"), "0000000001");
  EXPECT_EQ(iva[0].at("TipoIva"), "04");
  EXPECT_EQ(iva[0].at("Factura"), "F-1");
  EXPECT_EQ(iva[0].at("Fecha"), "980310");
  EXPECT_EQ(iva[0].at("Fecha2"), "980310");
  EXPECT_EQ(iva[0].at("CuentaIva"), "");
  EXPECT_EQ(iva[0].at("Asiento"), "000000");
  EXPECT_EQ(iva[0].at("Codigo"), "00");
  EXPECT_DOUBLE_EQ(fixtures::Number(iva[0], "Base"), 10000);
  EXPECT_DOUBLE_EQ(fixtures::Number(iva[0], "PorcIva"), 16);
  EXPECT_DOUBLE_EQ(fixtures::Number(iva[0], "CuotaIva"), 1600);
  // Total is base plus VAT: 10000 + 1600 = 11600.
  EXPECT_DOUBLE_EQ(fixtures::Number(iva[0], "Total"), 11600);
  EXPECT_DOUBLE_EQ(fixtures::Number(iva[0], "CuotaRe"), 0);
  EXPECT_EQ(iva[1].at("Registro"), "0000000001");  // second line of the same invoice
  EXPECT_EQ(iva[1].at("TipoIva"), "03");
  EXPECT_EQ(iva[2].at("Registro"), "0000000002");
  EXPECT_EQ(iva[2].at("TipoIva"), "00");  // no type of 12 %
  EXPECT_EQ(iva[3].at("Libro"), "R");
  EXPECT_EQ(iva[3].at("Registro"), "0000000001");
}

TEST_F(TinforRunTest, FixedAssetsOfTheFirstCompanyAreCopiedToTheOthers) {
  // Six assets, one of them deleted, give 5 rows in the first company, 97, in source order.
  Write({.lines = {LineOf(1997), LineOf(1998)},
         .assets = {{"223000001", "Maquina A", "texto uno  ", "dos", 19970115, 19970201, 0, 12, "",
                     120000},
                    {"223000002", "Maquina B", "", "", 0, 0, 0, 16, "", 500},
                    {"223000009", "Baja", "", "", 0, 0, 0, 7, "", 1, false},
                    {"223000003", "Maquina C", "", "", 20030301, 0, 0, 7, "", 700},
                    {"211000001", "Patente", "", "", 0, 0, 0, 0, "211000005", 300},
                    {"228000001", "Vehiculo", "", "", 0, 0, 0, 16, "", 900}},
         .locations = {{"001", "OFICINA CENTRAL"}, {"002", "ALMAC\x90N"}}});
  ASSERT_TRUE(Run().converted);

  const std::vector<Row> inmov = Rows("97", "inmov");
  ASSERT_EQ(inmov.size(), 5u);
  EXPECT_EQ(inmov[0].at("Codigo"), "223000001");
  EXPECT_EQ(inmov[1].at("Codigo"), "223000002");
  EXPECT_EQ(inmov[2].at("Codigo"), "223000003");
  EXPECT_EQ(inmov[3].at("Codigo"), "211000001");
  // The accounts follow from the code: 223000001 gives CuentaInmov 223000000, CuentaAmort
  // 282300000 and CuentaGasto 682000000, and 228000001 gives 228000000 and 282800000.
  EXPECT_EQ(inmov[0].at("CuentaInmov"), "223000000");
  EXPECT_EQ(inmov[0].at("CuentaAmort"), "282300000");
  EXPECT_EQ(inmov[0].at("CuentaGasto"), "682000000");
  EXPECT_EQ(inmov[0].at("Tipo"), "M");
  EXPECT_EQ(inmov[0].at("Clase"), "09");
  EXPECT_EQ(inmov[0].at("Subcuenta"), "001");
  // Years and months come from 100 divided by the coefficient. 100 / 12 = 8.33 gives 8 years and 4
  // months, 100 / 16 = 6.25 gives 6 and 3, and 100 / 7 = 14.29 gives 14 and 3; a coefficient of 0
  // gives 0/0.
  EXPECT_EQ(inmov[0].at("Anos") + "/" + inmov[0].at("Meses"), "8/4");
  EXPECT_EQ(inmov[1].at("Anos") + "/" + inmov[1].at("Meses"), "6/3");
  EXPECT_EQ(inmov[2].at("Anos") + "/" + inmov[2].at("Meses"), "14/3");
  EXPECT_EQ(inmov[3].at("Anos") + "/" + inmov[3].at("Meses"), "0/0");
  EXPECT_DOUBLE_EQ(fixtures::Number(inmov[0], "Coeficiente"), 12);
  EXPECT_DOUBLE_EQ(fixtures::Number(inmov[0], "Valor"), 120000);
  EXPECT_EQ(inmov[0].at("Periodos"), "12");
  EXPECT_EQ(inmov[0].at("Metodo"), "1");
  EXPECT_EQ(inmov[0].at("Fecha1"), "970115");
  EXPECT_EQ(inmov[0].at("Fecha2"), "970201");
  EXPECT_EQ(inmov[1].at("Fecha1"), "");
  EXPECT_EQ(inmov[2].at("Fecha1"), "A30301");
  // The two note texts are trimmed and joined with one blank.
  EXPECT_EQ(inmov[0].at("Notas"), "texto uno dos");
  // An asset with its own account, 211000005, keeps that account instead of one derived from its
  // code.
  EXPECT_EQ(inmov[3].at("CuentaInmov"), "211000005");
  EXPECT_EQ(inmov[3].at("Tipo"), "I");
  EXPECT_EQ(inmov[3].at("Clase"), "02");
  EXPECT_EQ(inmov[4].at("CuentaInmov"), "228000000");
  EXPECT_EQ(inmov[4].at("CuentaAmort"), "282800000");
  EXPECT_EQ(inmov[4].at("CuentaGasto"), "682000000");

  // The 98 asset table is a byte-for-byte copy of 97's.
  EXPECT_EQ(folder_.Read("data/inmov98.QXd"), folder_.Read("data/inmov97.QXd"));
  EXPECT_EQ(Rows("98", "inmov").size(), 5u);
  // Locations are written only for the first company: code, tab, name padded to 30 bytes, then CR
  // LF. The name's non-ASCII byte is converted.
  EXPECT_EQ(folder_.Read("data/UBICA97.QXG"), "001\tOFICINA CENTRAL               \r\n"s +
                                                  "002\tALMAC\xC9N" + std::string(23, ' ') +
                                                  "\r\n");
  EXPECT_FALSE(fs::exists(folder_.path() / "data/UBICA98.QXG"));
}

TEST_F(TinforRunTest, BalancesAreRecalculatedFromTheJournal) {
  // 430000001 has an opening balance of 400 for 1998, and 570000001 appears in the journal but not
  // in the chart.
  Write({.accounts = {{"43", "Clientes"},
                      {"430", "Clientes"},
                      {"430000001", "Cliente Uno"},
                      {"70", "Ventas"},
                      {"700", "Ventas"},
                      {"700000001", "Ventas nacionales"}},
         .balances = {{1998, "430000001", 400}},
         .lines = {LineOf(1998, "430000001", 1000, 0), LineOf(1998, "700000001", 0, 1000),
                   LineOf(1998, "570000001", 50, 0)}});
  ASSERT_TRUE(Run().converted);
  const std::vector<Row> planc = Rows("98", "PLANC");
  const Row customer = RowsWith(planc, "Cuenta", "430000001").at(0);
  // Period 00 holds the opening balance and period 03 the March lines; the level accounts 430 and
  // 70 carry the subaccount sums.
  EXPECT_DOUBLE_EQ(fixtures::Number(customer, "Debe00"), 400);
  EXPECT_DOUBLE_EQ(fixtures::Number(customer, "Debe03"), 1000);
  EXPECT_DOUBLE_EQ(fixtures::Number(RowsWith(planc, "Cuenta", "430").at(0), "Debe03"), 1000);
  EXPECT_DOUBLE_EQ(fixtures::Number(RowsWith(planc, "Cuenta", "70").at(0), "Haber03"), -1000);
  const Row missing = RowsWith(planc, "Cuenta", "570000001").at(0);
  EXPECT_EQ(missing.at("Titulo"), "Cuenta inexistente");

  const CompanySummary summary =
      SummarizeCompany(context_, "98", context_.data_folder / "Empresa Tinfor 98.QXt");
  // The 7 accounts are the chart's 6 plus 570000001, and the 4 journal lines are the source's 3
  // plus the opening line of 400. Debit is 1000 + 50 + 400 = 1450 and credit is -1000, printed
  // positive.
  EXPECT_EQ(summary.accounts, 7);
  EXPECT_EQ(summary.journal_lines, 4);
  EXPECT_DOUBLE_EQ(summary.debit, 1450);
  EXPECT_DOUBLE_EQ(summary.credit, -1000);
  EXPECT_EQ(SummaryLine(summary),
            "98  Empresa Tinfor 98: 7 cuentas, 4 apuntes, 0 líneas de IVA, "
            "debe 1450.00, haber 1000.00");

  // Counting only reads: a table missing from the company counts 0 and is not created.
  std::filesystem::remove(context_.data_folder / "IVA0198.QXd");
  EXPECT_EQ(
      SummarizeCompany(context_, "98", context_.data_folder / "Empresa Tinfor 98.QXt").vat_lines,
      0);
  EXPECT_FALSE(std::filesystem::exists(context_.data_folder / "IVA0198.QXd"));
}

TEST_F(TinforRunTest, TheSourceFolderIsOnlyRead) {
  Write({.accounts = {{"430000001", "Cliente"}}, .lines = {LineOf(1998)}});
  // The snapshot is taken before the run, so any file created or changed in the source folder
  // shows as a difference.
  const auto before = fixtures::Snapshot(source_);
  ASSERT_TRUE(Run().converted);
  EXPECT_EQ(fixtures::Snapshot(source_), before);  // no acum, cpac, liva, inve or mgr3 created
}

TEST_F(TinforRunTest, NothingIsWrittenWhenTheRunEndsBeforeConverting) {
  const struct {
    const char* name;
    std::string number;
    bool journal;
    bool accept_prompt;
    std::string code;
  } cases[] = {{"missing journal", "010", false, true, "98"},
               {"empty company number", "", true, true, "98"},
               {"prompt cancelled", "010", true, false, "98"},
               {"code 00", "010", true, true, "00"},
               {"code of one digit", "010", true, true, "5"},
               {"code of letters", "010", true, true, "AB"}};
  // Each case gets its own folder, port and context, so nothing from a previous case carries over.
  for (const auto& c : cases) {
    fixtures::TempFolder folder;
    fixtures::ScriptedPort port;
    StoreContext context(port, TinforProfile());
    context.program_folder = fs::path(XFER_SOURCE_DIR) / "tabulon";
    context.data_folder = folder.path() / "data";
    fs::create_directories(context.data_folder);
    const fs::path source = folder.path() / "tinfor";
    fs::create_directories(source);
    // Only the missing-journal case lacks the journal file; every other case must end with
    // converted false and no throw.
    if (c.journal) fixtures::WriteTinforCompany(source, "010", {.lines = {LineOf(1998)}});
    port.accept_prompt = c.accept_prompt;
    port.prompt_values = {{"98", c.code}};
    const auto before = fixtures::Snapshot(source);
    bool stopped = false;
    try {
      EXPECT_FALSE(ConvertTinfor(context, {source, c.number}).converted) << c.name;
    } catch (const StopProgram& stop) {
      stopped = true;
      EXPECT_EQ(stop.what(), "Empresa No existe: " + (source / (c.number + "asie")).string())
          << c.name;
    }
    // Only the missing journal throws. The empty company number ends the run without that stop,
    // even though no 'asie' file exists under an empty prefix.
    EXPECT_EQ(stopped, !c.journal) << c.name;
    EXPECT_TRUE(fs::is_empty(context.data_folder)) << c.name;
    EXPECT_EQ(fixtures::Snapshot(source), before) << c.name;
    // A busy_depth of 0 shows every busy indication was closed, on the throwing path too.
    EXPECT_EQ(port.busy_depth, 0) << c.name;
  }
}

TEST_F(TinforRunTest, TwoYearsGivenOneCodeAreRefused) {
  Write({.lines = {LineOf(1997), LineOf(1998)}});
  // Both years are given code 10; the second is refused and nothing is written.
  port_.prompt_values = {{"97", "10"}, {"98", "10"}};
  EXPECT_FALSE(Run().converted);
  EXPECT_TRUE(port_.Shown("Código de empresa no válido para el año 98"));
  EXPECT_TRUE(fs::is_empty(context_.data_folder));
}

TEST_F(TinforRunTest, RefusingToOverwriteWritesNothing) {
  // A table of company 98 already exists; answering Cancel to the overwrite question keeps it and
  // adds no file.
  folder_.Write("data/PLANC98.QXd", "old");
  Write({.lines = {LineOf(1998)}});
  port_.answers = {Answer::kCancel};
  EXPECT_FALSE(Run().converted);
  EXPECT_TRUE(port_.Shown("La empresa 98 ya existe"));
  EXPECT_EQ(folder_.Read("data/PLANC98.QXd"), "old");
  EXPECT_EQ(fixtures::Snapshot(context_.data_folder).size(), 1u);
}

TEST_F(TinforRunTest, AJournalWithoutRecordsGivesOneCompanyOfThisYear) {
  const std::string year = std::to_string(Today().year).substr(2);
  // With no journal record there is no year, so the company takes the current year's last two
  // digits and its header name carries no year.
  folder_.Write("tinfor/010asie", "TINFOR");  // a header cut short
  Write({.accounts = {{"430000001", "Cliente"}}});
  const RunOutcome outcome = Run();
  ASSERT_TRUE(outcome.converted);
  ASSERT_EQ(outcome.companies.size(), 1u);
  EXPECT_EQ(outcome.companies[0].code, year);
  EXPECT_EQ(outcome.companies[0].header_file.filename(), "Empresa Tinfor.QXt");
  EXPECT_EQ(Header("Empresa Tinfor").substr(0, 2), year);
  // The single chart account makes the single PLANC row.
  EXPECT_EQ(Rows(year, "PLANC").size(), 1u);
}

TEST_F(TinforRunTest, RecordsCutShortAreReportedAndTheRestConverted) {
  Write({.accounts = {{"430000001", "Cliente"}}, .lines = {LineOf(1998), LineOf(1998)}});
  std::string journal = folder_.Read("tinfor/010asie");
  // Cutting 30 bytes leaves the second record incomplete; it is reported, and the first record
  // still converts.
  folder_.Write("tinfor/010asie", journal.substr(0, journal.size() - 30));
  ASSERT_TRUE(Run().converted);
  EXPECT_EQ(Rows("98", "EXTRA").size(), 1u);
  EXPECT_TRUE(port_.Shown("1 registros omitidos: registro incompleto al final de 010asie"));
}

TEST_F(TinforRunTest, AStopInTheMiddleNamesTheCompaniesLeftUnfinished) {
  const fs::path program = folder_.path() / "program";
  fs::create_directories(program);
  // The program folder is copied without the IVA01 definition, so the run stops once it needs that
  // table, after both companies were started.
  for (const auto& entry : fs::directory_iterator(context_.program_folder)) {
    if (entry.path().filename() != "IVA01.QXa")
      fs::copy(entry.path(), program / entry.path().filename());
  }
  context_.program_folder = program;
  Write({.lines = {LineOf(1997), LineOf(1998)}});
  try {
    Run();
    FAIL() << "the run went on without the IVA01 definition";
  } catch (const StopProgram& stop) {
    // The stop names the missing definition and the unfinished companies and says they were
    // deleted; the folder check below confirms the deletion.
    EXPECT_NE(std::string(stop.what()).find("IVA01"), std::string::npos) << stop.what();
    EXPECT_NE(std::string(stop.what()).find("Empresas sin terminar: 97, 98"), std::string::npos)
        << stop.what();
    EXPECT_NE(std::string(stop.what()).find("se han borrado"), std::string::npos) << stop.what();
  }
  EXPECT_EQ(port_.busy_depth, 0);
  // No half company is left for Tabulon to list: neither header nor table.
  EXPECT_TRUE(fs::is_empty(context_.data_folder));
}

TEST_F(TinforRunTest, AJournalWithNothingToConvertIsNotASuccess) {
  // A single line with no amount leaves nothing to convert, so the company counts as empty rather
  // than a success, yet its header is still written.
  Write({.lines = {LineOf(1998, "430000001", 0, 0)}});
  const RunOutcome outcome = Run();
  EXPECT_FALSE(outcome.converted);
  EXPECT_FALSE(port_.Shown("Conversión terminada"));
  EXPECT_TRUE(port_.Shown("Empresas vacías: 98"));
  // The company still has its header.
  EXPECT_EQ(Header("Empresa Tinfor 98").substr(0, 2), "98");
}

}  // namespace
}  // namespace xfer::tinfor
