/*
 * Tests the CPlus converter and its parsing helpers. The helpers covered are the VAT marks in
 * concepts, concept cleanup, invoice references, the expansion of two-digit years and MMDD dates.
 * The run tests write fixture books (chart, journal lines, account data) as a source folder, call
 * ConvertCPlus with the OneCompanyRunTest context, and read PLANC, EXTRA, IVA01, DATOS and the
 * header back. Each run also returns a tally, which the tests use to check that the source amounts
 * equal the written journal plus the skipped lines.
 */
#include "converters/cplus/cplus_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converters/cplus/cplus_files.h"
#include "fixtures/cplus_folder.h"
#include "fixtures/one_company_run.h"
#include "store/codecs.h"
#include "store/stop_program.h"

namespace xfer::cplus {
namespace {

using fixtures::CPlusBooks;
using fixtures::CPlusLine;
using fixtures::Number;
using fixtures::Row;
using fixtures::RowsWith;

constexpr const char* kName = "Asesoria Ejemplo";

class CPlusRunTest : public fixtures::OneCompanyRunTest {
 protected:
  // The chart and account data every test shares, and `lines`.
  static CPlusBooks Books(std::vector<CPlusLine> lines) {
    // The shared chart has twelve codes, and "A1" is expected to be dropped; the account data row
    // "X" has no numeric code and is skipped.
    return {.accounts = {{"4", "Grupo 4"},
                         {"43", "Clientes"},
                         {"430", "Clientes"},
                         {"43000001", "Cliente Uno"},
                         {"A1", "Letra"},
                         {"40000001", "Proveedor"},
                         {"47200016", "IVA soportado"},
                         {"47700016", "IVA repercutido"},
                         {"57200001", "Banco"},
                         {"60000000", "Compras"},
                         {"62000000", "Servicios"},
                         {"70000000", "Ventas"}},
            .lines = std::move(lines),
            .account_data = {{"43000001", "Cliente Uno", "B12345678", "Calle Mayor 1", "28001",
                              "Madrid", "Madrid", "Nota"},
                             {"X", "Sin cuenta"}}};
  }

  RunOutcome Run(const CPlusBooks& books, const std::string& year = "",
                 const std::string& code = "05") {
    fixtures::WriteCPlusFolder(source_, books);
    // When the year string is empty, the journal year comes from the source, as the "EMPRESA.dat's
    // year 03" check shows.
    return ConvertCPlus(context_, Values(code, ""), {source_.string(), year});
  }
};

TEST(CPlusFilesTest, VatMarksConceptsAndReferences) {
  // A mark is "*", a kind letter, rate digits, "*", then a reference that runs up to the next "*"
  // or the end.
  const auto mark = FindVatMark("VENTA *R16*F-12*resto");
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->kind, 'R');
  EXPECT_EQ(mark->rate, "16");
  EXPECT_EQ(mark->reference, "F-12");
  // "*X*" is not taken as a mark; the first valid mark decides.
  EXPECT_EQ(FindVatMark("A*X*S7*F")->kind, 'S');  // the first mark counts
  EXPECT_EQ(FindVatMark("*S4*F*R7*G")->reference, "F");
  EXPECT_TRUE(FindVatMark("*R16")->rate.empty());  // no "*" after the rate
  EXPECT_FALSE(FindVatMark("VENTA * NADA"));

  // The mark "*R16" is removed while its reference stays. In the second case the unclosed mark is
  // left in place and only the spaces are trimmed.
  EXPECT_EQ(LineConcept("VENTA*R16*F12"), "VENTA*F12");
  EXPECT_EQ(LineConcept("  VENTA *R16  "), "VENTA *R16");
  // The "fact." prefix and the surrounding spaces are removed.
  EXPECT_EQ(InvoiceReference(" fact.F-1 "), "F-1");
  EXPECT_EQ(InvoiceReference("FACTURA"), "FACTURA");

  // With pivot 80, 95 ≥ 80 gives 1995 and 03 < 80 gives 2003. Only exactly two digits are
  // accepted; anything else gives 0.
  EXPECT_EQ(FullYear("95", "80"), 1995);
  EXPECT_EQ(FullYear("03", "80"), 2003);
  for (const char* bad : {"", "9", "1995", " 9", "A3"}) EXPECT_EQ(FullYear(bad, "80"), 0) << bad;
  // MMDD: 29 February is valid in 1996. An invalid day or month yields year 0.
  EXPECT_EQ(JournalDay("0229", 1996).day, 29);
  EXPECT_EQ(JournalDay("0229", 1995).year, 0);
  EXPECT_EQ(JournalDay("13 1", 1995).year, 0);
}

TEST_F(CPlusRunTest, ChartJournalAccountDataAndHeader) {
  // Of the six lines, the deleted 0316 is not live. Side 'X', the unknown account A0000000 and the
  // impossible 0230 are skipped, which leaves two EXTRA rows.
  CPlusBooks books = Books({{"0315", "7", "43000001", "VENTA *R16*F-7*", 'D', 1160},
                            {"0315", "7", "70000000", "  VENTA  ", 'H', 1160},
                            {"0316", "8", "43000001", "BORRADO", 'D', 5, true},
                            {"0317", "9", "70000000", "OTRO LADO", 'X', 5},
                            {"0318", "10", "A0000000", "SIN CUENTA", 'D', 6},
                            {"0230", "11", "70000000", "SIN FECHA", 'H', 7}});
  books.accounts.push_back({"57200002",
                            "Caja Espa\xF1"
                            "a"});  // Windows text, kept as it is
  const RunOutcome outcome = Run(books);
  ASSERT_TRUE(outcome.converted);

  const std::vector<Row> planc = Rows("PLANC");
  // Twelve given, minus "A1", plus 57200002, is 12.
  ASSERT_EQ(planc.size(), 12u);  // "A1" left out
  EXPECT_EQ(RowsWith(planc, "Cuenta", "4").at(0).at("Nivel"), "1");
  EXPECT_EQ(RowsWith(planc, "Cuenta", "430").at(0).at("Nivel"), "3");
  EXPECT_EQ(RowsWith(planc, "Cuenta", "43000001").at(0).at("Nivel"), "0");
  EXPECT_EQ(RowsWith(planc, "Cuenta", "57200002").at(0).at("Titulo"),
            "Caja Espa\xF1"
            "a");
  // The March debit of 43000001, rolled into 430.
  EXPECT_EQ(Number(RowsWith(planc, "Cuenta", "430").at(0), "Debe03"), 1160);

  const std::vector<Row> extra = Rows("EXTRA");
  ASSERT_EQ(extra.size(), 2u);
  EXPECT_EQ(extra[0].at("Fecha"), "A30315");  // EMPRESA.dat's year 03
  EXPECT_EQ(extra[0].at("Asiento"), "000007");
  EXPECT_EQ(extra[0].at("Concepto"), "VENTA *F-7*");
  EXPECT_EQ(extra[0].at("DebeHaber"), "1");
  EXPECT_EQ(extra[0].at("TipoApunte"), "1");
  EXPECT_EQ(extra[1].at("Concepto"), "VENTA");
  EXPECT_EQ(extra[1].at("DebeHaber"), "2");
  EXPECT_EQ(Number(extra[1], "Importe"), -1160);

  // Every live line is in the tally; those left out explain the difference.
  const CompanyTally& tally = outcome.companies.at(0).tally;
  // The five live lines exclude the deleted one, and the three skipped ones carry their own
  // amounts.
  EXPECT_EQ(tally.source_lines(), 5);
  EXPECT_EQ(tally.skipped().size(), 3u);
  TrialBalance accounted = tally.journal();
  for (const auto& [reason, skipped] : tally.skipped()) accounted.Add(skipped.amounts);
  // Journal plus skipped amounts must rebuild the source trial balance exactly.
  EXPECT_EQ(accounted, tally.source());

  const std::vector<Row> datos = Rows("DATOS");
  ASSERT_EQ(datos.size(), 1u);
  EXPECT_EQ(datos[0].at("Cuenta"), "43000001");
  EXPECT_EQ(datos[0].at("Cif"), "B12345678");
  EXPECT_EQ(datos[0].at("CodPostal"), "28001");
  EXPECT_EQ(datos[0].at("Provincia"), "Madrid");
  EXPECT_TRUE(port_.Shown("1 registros omitidos: datos de cuentas sin código numérico"));

  const std::string header = Header(kName);
  EXPECT_EQ(header.substr(25, 9), "123  008 ");
  // The month here follows the run date, not the journal, while the year is 03.
  EXPECT_EQ(header.substr(89, 2), ZeroPadded(Today().month, 2));
  EXPECT_EQ(header.substr(91, 2), "03");
}

TEST_F(CPlusRunTest, InvoicesFromTheVatMarks) {
  // With year "95" the dates are written without a letter, as "950315".
  ASSERT_TRUE(Run(Books({// An output invoice with its customer.
                         {"0315", "7", "43000001", "VENTA *R16*F-7*", 'D', 1160},
                         {"0315", "7", "70000000", "VENTA *R16*F-7*", 'H', 1000},
                         {"0315", "7", "47700016", "VENTA *R16*F-7*", 'H', 160},
                         // Without a customer line: the base account, the total at the rate.
                         {"0316", "8", "70000000", "VENTA *R16*fact.F-8", 'H', 1000.5},
                         {"0316", "8", "47700016", "VENTA *R16*fact.F-8", 'H', 160.08},
                         // An input invoice with two bases: two lines of one register number.
                         {"0317", "9", "60000000", "COMPRA *S16*C-1*", 'D', 100},
                         {"0317", "9", "62000000", "COMPRA *S16*C-1*", 'D', 50},
                         {"0317", "9", "47200016", "COMPRA *S16*C-1*", 'D', 24},
                         {"0317", "9", "40000001", "COMPRA *S16*C-1*", 'H', 174},
                         // No rate, a deleted line, no base: no invoice.
                         {"0318", "10", "70000000", "VENTA *R*F-9*", 'H', 5},
                         {"0318", "11", "70000000", "VENTA *R7*F-11", 'H', 9, true},
                         {"0318", "12", "43000001", "COBRO *R16*F-12", 'H', 9},
                         // The last invoice of the journal, without a VAT line.
                         {"0319", "13", "70000000", "VENTA *R7*F-13", 'H', 200}}),
                  "95")
                  .converted);

  const std::vector<Row> iva = Rows("IVA01");
  ASSERT_EQ(iva.size(), 5u);
  const Row& sale = iva[0];
  EXPECT_EQ(sale.at("Libro"), "C");
  EXPECT_EQ(sale.at("Registro"), "0000000001");
  EXPECT_EQ(sale.at("Cuenta"), "43000001");
  EXPECT_EQ(sale.at("Nombre"), "Cliente Uno");
  EXPECT_EQ(sale.at("Cif"), "B12345678");
  const std::string& invoice = sale.at("Factura");  // right-justified
  EXPECT_EQ(invoice.front(), ' ');
  EXPECT_EQ(invoice.substr(invoice.find_first_not_of(' ')), "F-7");
  EXPECT_EQ(sale.at("TipoIva"), "16");
  EXPECT_EQ(sale.at("CuentaIva"), "47700016");
  EXPECT_EQ(sale.at("Asiento"), "000007");
  EXPECT_EQ(sale.at("Fecha"), "950315");
  EXPECT_EQ(sale.at("Fecha2"), "950315");
  EXPECT_EQ(Number(sale, "Base"), 1000);
  EXPECT_EQ(Number(sale, "PorcIva"), 16);
  EXPECT_EQ(Number(sale, "CuotaIva"), 160);
  EXPECT_EQ(Number(sale, "Total"), 1160);

  const Row& no_customer = iva[1];
  EXPECT_EQ(no_customer.at("Cuenta"), "70000000");
  EXPECT_EQ(no_customer.at("Nombre"), "Ventas");
  EXPECT_EQ(no_customer.at("Cif"), "");
  EXPECT_EQ(no_customer.at("Registro"), "0000000002");
  EXPECT_EQ(no_customer.at("Factura").substr(no_customer.at("Factura").find_first_not_of(' ')),
            "F-8");
  // The VAT amount is taken from the 47700016 line as it stands.
  EXPECT_EQ(Number(no_customer, "CuotaIva"), 160.08);
  EXPECT_EQ(Number(no_customer, "Total"), 1160);  // the whole part of 1000.5 * 1.16

  // Its own book's numbering; the invoice's VAT and total shared by its two bases.
  for (const Row* purchase : {&iva[2], &iva[3]}) {
    EXPECT_EQ(purchase->at("Libro"), "T");
    EXPECT_EQ(purchase->at("Registro"), "0000000001");
    EXPECT_EQ(purchase->at("Cuenta"), "40000001");
    EXPECT_EQ(purchase->at("CuentaIva"), "47200016");
  }
  EXPECT_EQ(Number(iva[2], "Base"), 100);
  EXPECT_EQ(Number(iva[2], "CuotaIva"), 16);
  EXPECT_EQ(Number(iva[2], "Total"), 116);
  EXPECT_EQ(Number(iva[3], "Base"), 50);
  EXPECT_EQ(Number(iva[3], "CuotaIva"), 8);
  EXPECT_EQ(Number(iva[3], "Total"), 58);

  const Row& last = iva[4];
  // This is register 3 because none of the 0318 lines made an invoice: one has no rate, one is
  // deleted, and one has only a customer line.
  EXPECT_EQ(last.at("Registro"), "0000000003");
  EXPECT_EQ(last.at("TipoIva"), "07");
  EXPECT_EQ(last.at("CuentaIva"), "");
  // With no VAT line the amount is computed: 7% of 200 = 14, total 214, and no VAT account.
  EXPECT_EQ(Number(last, "CuotaIva"), 14);
  EXPECT_EQ(Number(last, "Total"), 214);
}

TEST_F(CPlusRunTest, ASecondRunKeepsTheFirstCompanysHeader) {
  const CPlusBooks books = Books({{"0315", "7", "43000001", "VENTA", 'D', 10}});
  ASSERT_TRUE(Run(books, "", "01").converted);
  // The same company name again leads to a second file with a "~1" suffix, and the first header
  // keeps code 01.
  ASSERT_TRUE(Run(books, "", "02").converted);
  EXPECT_EQ(folder_.Read("data/Asesoria Ejemplo.QXt").substr(0, 2), "01");
  EXPECT_EQ(folder_.Read("data/Asesoria Ejemplo~1.QXt").substr(0, 2), "02");
}

// The message of the StopProgram `run` throws; empty when it throws none.
template <typename Run>
std::string StopMessage(Run run) {
  try {
    run();
  } catch (const StopProgram& stop) {
    return stop.what();
  }
  return "";
}

TEST_F(CPlusRunTest, NoCompanyOrNoYearStopsBeforeWriting) {
  EXPECT_EQ(StopMessage([&] {
              // With no company in the values, the run stops and names the EMPRESA.dat it looked
              // for.
              ConvertCPlus(context_, Values(), {source_.string(), ""});
            }),
            "No hay empresas para convertir: " + (source_ / "EMPRESA.dat").string());
  // A four-digit year is rejected.
  EXPECT_EQ(StopMessage([&] { Run(Books({}), "1995"); }), "El año debe tener dos cifras: 1995");
  // A year made of two spaces is rejected as well.
  EXPECT_EQ(StopMessage([&] { Run({.year = "  "}); }), "El año debe tener dos cifras:   ");
  // All three stops happen before anything is written to the data folder.
  EXPECT_TRUE(std::filesystem::is_empty(context_.data_folder));
}

TEST_F(CPlusRunTest, AGeneratedCompanyReconciles) {
  // The assertions tie 100 to the source line count and 7 to the number of DATOS rows.
  fixtures::WriteGeneratedCPlus(source_, 100, 7);
  const RunOutcome outcome = ConvertCPlus(context_, Values(), {source_.string(), ""});
  ASSERT_TRUE(outcome.converted);
  EXPECT_FALSE(outcome.to_review);
  const CompanyTally& tally = outcome.companies.at(0).tally;
  EXPECT_EQ(tally.source_lines(), 100);
  // Source equals journal, so nothing was skipped, and the run is not flagged for review.
  EXPECT_EQ(tally.source(), tally.journal());
  EXPECT_EQ(Rows("IVA01").size(), 33u);
  EXPECT_EQ(Rows("DATOS").size(), 7u);
}

}  // namespace
}  // namespace xfer::cplus
