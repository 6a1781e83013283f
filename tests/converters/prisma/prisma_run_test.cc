/*
 * Tests the Prisma conversion, starting with DayOfNumber checked against stored dates. Full runs
 * then go through the one-company fixture, writing the four files named in Run. They check PLANC,
 * EXTRA, EFECT and IVA01, the header, the tally and the warning for a bad journal record length.
 */
#include "converters/prisma/prisma_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converters/prisma/prisma_files.h"
#include "fixtures/one_company_run.h"
#include "fixtures/prisma_files.h"

namespace xfer::prisma {
namespace {

using fixtures::Number;
using fixtures::PrismaBooks;
using fixtures::PrismaDay;
using fixtures::Row;

TEST(PrismaDayNumberTest, CountsFromTheLastDayOfFebruary1700) {
  struct Case {
    std::int32_t number;
    std::string stored;  // empty: no date
  };
  // Consecutive numbers are consecutive days: 104035 is 31/12/1984 and 104036 is 1/1/1985, and
  // 109513 to 109514 crosses into 2000, stored with the letter A. Numbers of 1 or less give year
  // 0, shown here as an empty date.
  const Case cases[] = {{104036, "850101"}, {109513, "991231"}, {106651, "920229"},
                        {104035, "841231"}, {109514, "A00101"}, {111034, "A40229"},
                        {0, ""},            {-3, ""},           {1, ""}};
  for (const Case& c : cases) {
    const CalendarDay day = DayOfNumber(c.number);
    EXPECT_EQ(day.year == 0 ? "" : StoredDate(day.year, day.month, day.day), c.stored) << c.number;
  }
  EXPECT_EQ(PrismaDay(1985, 1, 1), 104036);  // the fixtures' own encoder agrees
}

class PrismaRunTest : public fixtures::OneCompanyRunTest {
 protected:
  RunOutcome Run(const PrismaBooks& books) {
    fixtures::WritePrismaCompany(source_, books);
    // The folder path ends in '/' and the four files are passed in this order.
    const std::string folder = source_.string() + "/";
    return ConvertPrisma(context_, Values(),
                         {folder + "CMAESTRO.DAT", folder + "CHISTO.DAT", folder + "CCARTERA.DAT",
                          folder + "CREGFIVA.DAT"});
  }
  // day_ is 15 March 1998 in the files' day numbering; lines use day_ + 1 for the 16th and 0 for
  // no date.
  const std::int32_t day_ = PrismaDay(1998, 3, 15);
};

TEST_F(PrismaRunTest, ChartJournalAndHeader) {
  const RunOutcome outcome = Run(
      {.accounts = {{"43", "Clientes"}, {"430000001", "Cliente \xA4"}, {"A1", "Letra"}},
       .lines = {{"430000001", day_, "    12", " Factura ", " 7 ", 'D', 116.5},
                 {"700000001", day_ + 1, "AB12CD", "Factura", "7", 'H', 116.5},
                 {"700000001", day_, "     1", "Lado", "X", 'X', 3},
                 {"A00000001", day_, "     1", "Letra", "", 'D', 4},
                 {"700000001", 0, "     1", "Sin fecha", "", 'D', 5}}});
  ASSERT_TRUE(outcome.converted);
  const std::vector<Row> planc = Rows("PLANC");
  ASSERT_EQ(planc.size(), 3u);  // the third: the journal's account the chart lacks
  EXPECT_EQ(planc[0].at("Nivel"), "1");
  EXPECT_EQ(planc[1].at("Nivel"), "0");
  EXPECT_EQ(planc[1].at("Titulo"), "Cliente \xF1");
  EXPECT_EQ(Header().substr(25, 9), "2    009 ");

  const std::vector<Row> extra = Rows("EXTRA");
  ASSERT_EQ(extra.size(), 2u);
  EXPECT_EQ(extra[0].at("Fecha"), "980315");
  EXPECT_EQ(extra[0].at("Asiento"), "000012");
  EXPECT_EQ(extra[0].at("Concepto"), "Factura 7");
  EXPECT_EQ(Number(extra[0], "Importe"), 116.5);
  EXPECT_EQ(extra[1].at("Asiento"), "001200");
  EXPECT_EQ(extra[1].at("DebeHaber"), "2");
  EXPECT_EQ(Number(extra[1], "Importe"), -116.5);
  EXPECT_EQ(Header().substr(89, 4), "0398");
  const CompanyTally& tally = outcome.companies.at(0).tally;
  EXPECT_EQ(tally.source_lines(), 5);
  EXPECT_EQ(tally.skipped().size(), 3u);
}

TEST_F(PrismaRunTest, BillsAndVatFromEveryRecordAfterTheHeader) {
  // The third bill has day 0 and is dropped; 430000009 is not in the chart, so its Titulo is
  // empty.
  ASSERT_TRUE(
      Run({.accounts = {{"430000001", "Cliente Uno"}},
           .bills = {{"01", "430000001", day_, " Recibo ", "1 ", 50},
                     {"02", "430000009", day_, "Recibo", "2", 60},
                     {"03", "430000001", 0, "Sin fecha", "", 70}},
           .vat = {{'E', "430000001", "12", day_, 100, 16, 16, "Cliente Uno", "B12345678"},
                   {'R', "400000001", "F-7", day_, 200, 7, 14, "Proveedor", "A87654321"},
                   {'E', "430000001", "13", day_, 10, 4, 0.4, "Cliente Uno", "B12345678"}}})
          .converted);
  const std::vector<Row> efect = Rows("EFECT");
  ASSERT_EQ(efect.size(), 2u);
  EXPECT_EQ(efect[0].at("Vencimiento"), "980315");
  EXPECT_EQ(efect[0].at("Titulo"), "Cliente Uno");
  // ' Recibo ' and '1 ' are trimmed and joined with one blank.
  EXPECT_EQ(efect[0].at("Concepto"), "Recibo 1");
  EXPECT_EQ(efect[0].at("Cartera"), "01");
  EXPECT_EQ(Number(efect[0], "Importe"), 50);
  EXPECT_EQ(efect[1].at("Titulo"), "");

  const std::vector<Row> iva = Rows("IVA01");
  ASSERT_EQ(iva.size(), 3u);
  // Type 'E' goes to book R and 'R' to book S. Each book numbers from 1, so the second 'E' record
  // is 2.
  EXPECT_EQ(iva[0].at("Libro"), "R");
  EXPECT_EQ(iva[0].at("Registro"), "0000000001");
  EXPECT_EQ(iva[1].at("Libro"), "S");
  EXPECT_EQ(iva[1].at("Registro"), "0000000001");
  EXPECT_EQ(iva[2].at("Registro"), "0000000002");
  EXPECT_EQ(iva[0].at("Nombre"), "Cliente Uno");
  EXPECT_EQ(iva[0].at("Cif"), "B12345678");
  EXPECT_EQ(iva[0].at("Asiento"), "000000");
  EXPECT_EQ(iva[0].at("Fecha"), "980315");
  EXPECT_EQ(iva[0].at("Fecha2"), "980315");
  EXPECT_EQ(Number(iva[0], "PorcIva"), 16);
  EXPECT_EQ(Number(iva[0], "CuotaIva"), 16);
  // Total is base plus VAT, 100 + 16 = 116.
  EXPECT_EQ(Number(iva[0], "Total"), 116);
  const std::string invoice = iva[0].at("Factura");
  EXPECT_EQ(invoice.substr(invoice.size() - 3), " 12");
  EXPECT_GT(invoice.size(), 3u);  // right-justified in the field
}

TEST_F(PrismaRunTest, ARecordLengthOfZeroOrLessIsRefusedWithAWarning) {
  // A zero and a negative length are refused with the same message. The run still counts as
  // converted, but to_review is set and EXTRA stays empty.
  for (const std::int16_t length : {0, -96}) {
    SCOPED_TRACE(length);
    const RunOutcome outcome = Run({.accounts = {{"430000001", "Cliente"}},
                                    .lines = {{"430000001", day_, "     1", "A", "", 'D', 1}},
                                    .journal_record_length = length});
    ASSERT_TRUE(outcome.converted);
    EXPECT_TRUE(outcome.to_review);
    EXPECT_TRUE(Rows("EXTRA").empty());
    EXPECT_TRUE(port_.Shown("CHISTO.DAT: longitud de registro no válida (" +
                            std::to_string(length) + ")"));
  }
}

}  // namespace
}  // namespace xfer::prisma
