/*
 * Exercises the Microfusion conversion end to end. Each fixture test writes chart, journal and VAT
 * exports into the source folder, runs ConvertMicrofusion through the one-company fixture, and
 * reads back the PLANC, EXTRA and IVA01 tables, the header text and the messages shown. The
 * journal and VAT paths are derived from the chart's path with SiblingExport, so all three exports
 * sit side by side under names that differ in one letter. One standalone test covers the date and
 * file-name helpers. ExpectSourceAccountedFor checks that no amount is lost between the source,
 * the journal and the skipped lines.
 */
#include "converters/microfusion/microfusion_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converters/microfusion/microfusion_files.h"
#include "fixtures/microfusion_exports.h"
#include "fixtures/one_company_run.h"
#include "store/stop_program.h"

namespace xfer::microfusion {
namespace {

using fixtures::MicrofusionBooks;
using fixtures::Number;
using fixtures::Row;
using fixtures::RowsWith;

class MicrofusionRunTest : public fixtures::OneCompanyRunTest {
 protected:
  // An empty string as the third path stands for an empty VAT box; the journal path always goes in
  // as the 'd' sibling of the chart.
  RunOutcome Run(const MicrofusionBooks& books, bool with_vat = true,
                 const FormValues& values = Values()) {
    fixtures::WriteMicrofusionExports(source_, books);
    const std::string chart = fixtures::MicrofusionChartPath(source_).string();
    return ConvertMicrofusion(context_, values,
                              {chart, SiblingExport(chart, 'd'),
                               with_vat ? SiblingExport(chart, 'i') : std::string()});
  }
};

TEST(MicrofusionFilesTest, DatesAndSiblingExports) {
  EXPECT_EQ(DayOf("15/03/1998").year, 1998);
  EXPECT_EQ(DayOf("15-03-1998").month, 3);
  EXPECT_EQ(DayOf("15/03/1998").day, 15);
  // Each bad date yields year 0 rather than an error: 31 February, month 13, a blank day, a
  // two-digit year and an empty string are all refused.
  for (const char* bad : {"31/02/1998", "15/13/1998", "  /03/1998", "15/03/98", ""}) {
    EXPECT_EQ(DayOf(bad).year, 0) << bad;
  }
  // In these names the 'p' after 'mfbl5' is replaced by the given letter, and the directory part
  // is left alone whichever separator it uses.
  EXPECT_EQ(SiblingExport("/datos/mfbl5p00.sdf", 'd'), "/datos/mfbl5d00.sdf");
  EXPECT_EQ(SiblingExport("C:\\mf\\conta\\mfbl5p00.sdf", 'i'), "C:\\mf\\conta\\mfbl5i00.sdf");
  EXPECT_EQ(SiblingExport("/datos.dir/p.sdf", 'd'), "/datos.dir/p.sdf");  // the name only
}

TEST_F(MicrofusionRunTest, ChartLevelsByCodeLength) {
  // Levels follow code length among the numeric codes: 4, 43, 430 and 4300 get levels 1 to 4 and
  // the ten-digit code gets level 0. 'A12' and the code with a NUL byte are dropped, so 7 accounts
  // give 5 rows and the two-record warning.
  ASSERT_TRUE(Run({.accounts = {{"4", "Grupo"},
                                {"43", "Subgrupo"},
                                {"430", "Clientes"},
                                {"4300", "Clientes nacionales"},
                                {"4300000001", "Espa\xA4" "a S.A."},
                                {"A12", "Letra"},
                                {std::string("43\0", 3), "Byte cero"}},
                   .lines = {{"     1", "10/02/1998", "Venta", "4300000001", '1', 10, 0}}})
                  .converted);
  const std::vector<Row> planc = Rows("PLANC");
  ASSERT_EQ(planc.size(), 5u);
  for (int level = 1; level <= 4; ++level) {
    EXPECT_EQ(planc[level - 1].at("Nivel"), std::to_string(level));
  }
  EXPECT_EQ(planc[2].at("Cuenta"), "430");
  EXPECT_EQ(planc[4].at("Cuenta"), "4300000001");
  EXPECT_EQ(planc[4].at("Nivel"), "0");
  // The title's non-ASCII byte comes out as a different byte, so titles go through a character
  // conversion on their way to PLANC.
  EXPECT_EQ(planc[4].at("Titulo"), "Espa\xF1" "a S.A.");
  const std::string header = Header();
  // This field reflects the levels found; a chart with no usable account leaves '234  0010'
  // instead, as AChartWithoutAccountsStillMakesTheCompanyHeader shows.
  EXPECT_EQ(header.substr(25, 9), "1234 0010");
  EXPECT_EQ(header.substr(89, 4), "0298");  // the last journal line's month and year
  EXPECT_TRUE(port_.Shown("2 registros omitidos: cuentas del plan sin código numérico"));
}

// The source's totals are those of the journal written and of the lines left out.
void ExpectSourceAccountedFor(const CompanyTally& tally) {
  TrialBalance accounted = tally.journal();
  // skipped() is keyed by reason, so each reason's amounts are added once; a line dropped without
  // being recorded would leave the sum short of source() and fail the check.
  for (const auto& [reason, skipped] : tally.skipped()) accounted.Add(skipped.amounts);
  EXPECT_EQ(accounted, tally.source());
}

TEST_F(MicrofusionRunTest, JournalLinesAndTheirTally) {
  // Of the six lines, the side '3', the account starting with 'A' and the 30 February date are
  // each skipped for a different reason, giving 3 entries in skipped(). The line with both amounts
  // yields two rows, so 100, -40, 5 and -3 make 4 EXTRA rows.
  const RunOutcome outcome =
      Run({.accounts = {{"4300000001", "Cliente"}},
           .lines = {{"AB12CD", "15/03/2001", "  Venta  ", "4300000001", '1', 100, 0},
                     {"  1234", "16/03/2001", "Cobro", "5720000001", '2', 0, 40},
                     {"     7", "17/03/2001", "Ambos", "5720000001", '1', 5, 3},
                     {"     8", "18/03/2001", "Lado 3", "5720000001", '3', 9, 0},
                     {"     9", "19/03/2001", "Letra", "A720000001", '1', 8, 0},
                     {"    10", "30/02/2001", "Fecha", "5720000001", '1', 7, 0}}});
  ASSERT_TRUE(outcome.converted);
  EXPECT_TRUE(outcome.to_review);
  const std::vector<Row> extra = Rows("EXTRA");
  ASSERT_EQ(extra.size(), 4u);
  // The entry 'AB12CD' reads as 001200 because each non-digit counts as 0; '  1234' likewise gives
  // 001234.
  EXPECT_EQ(extra[0].at("Asiento"), "001200");
  // A date from 2000 onward is stored as 'A' plus the last year digit, month and day: 15/03/2001
  // gives A10315.
  EXPECT_EQ(extra[0].at("Fecha"), "A10315");
  EXPECT_EQ(extra[0].at("Concepto"), "Venta");
  EXPECT_EQ(extra[0].at("DebeHaber"), "1");
  EXPECT_EQ(Number(extra[0], "Importe"), 100);
  EXPECT_EQ(extra[0].at("TipoApunte"), "1");
  EXPECT_EQ(extra[1].at("Asiento"), "001234");
  EXPECT_EQ(extra[1].at("DebeHaber"), "2");
  // Credit amounts are stored negative, with DebeHaber 2.
  EXPECT_EQ(Number(extra[1], "Importe"), -40);
  // A row with both amounts gives both lines.
  EXPECT_EQ(Number(extra[2], "Importe"), 5);
  EXPECT_EQ(Number(extra[3], "Importe"), -3);
  // The last written line is dated 17/03/2001; the lines of 18 and 19 March were skipped, and so
  // was the invalid date.
  EXPECT_EQ(Header().substr(89, 4), "0301");

  const CompanyTally& tally = outcome.companies.at(0).tally;
  EXPECT_EQ(tally.source_lines(), 6);
  EXPECT_EQ(tally.skipped().size(), 3u);
  ExpectSourceAccountedFor(tally);
  // Entry 1 of read() is the journal export, counted with all six records, skipped ones included.
  EXPECT_EQ(tally.read().at(1), std::make_pair(std::string("mfbl5d00.sdf"), std::int64_t{6}));
}

TEST_F(MicrofusionRunTest, VatBooksNumberedApartWithNamesFromTheChart) {
  // Each VAT book numbers its registers from 1 on its own: the two 'R' invoices get 1 and 2 in
  // book T, and the 'E' invoice gets 1 in book C.
  ASSERT_TRUE(Run({.accounts = {{"4300000001", "Cliente Uno"}},
                   .vat = {{'R', "15/03/1998", "  F-1 ", "4300000001", 100, 16, 16},
                           {'E', "16/03/1998", "V-1", "4300000009", 200, 7, 14},
                           {'R', "17/03/1998", "F-2", "4300000001", 50, 4, 2}}})
                  .converted);
  const std::vector<Row> iva = Rows("IVA01");
  ASSERT_EQ(iva.size(), 3u);
  const Row& first = iva[0];
  EXPECT_EQ(first.at("Libro"), "T");
  EXPECT_EQ(first.at("Registro"), "0000000001");
  EXPECT_EQ(first.at("Fecha"), "980315");
  EXPECT_EQ(first.at("Fecha2"), "980315");
  EXPECT_EQ(first.at("Asiento"), "000315");
  EXPECT_EQ(first.at("Nombre"), "Cliente Uno");
  EXPECT_EQ(first.at("Factura"), "F-1");
  EXPECT_EQ(first.at("TipoIva"), "00");
  EXPECT_EQ(first.at("Codigo"), "00");
  EXPECT_EQ(Number(first, "Base"), 100);
  EXPECT_EQ(Number(first, "PorcIva"), 16);
  EXPECT_EQ(Number(first, "CuotaIva"), 16);
  EXPECT_EQ(Number(first, "CuotaRe"), 0);
  // Total is base plus VAT, 100 + 16 = 116, and CuotaRe stays 0.
  EXPECT_EQ(Number(first, "Total"), 116);
  EXPECT_EQ(iva[1].at("Libro"), "C");
  EXPECT_EQ(iva[1].at("Registro"), "0000000001");
  EXPECT_EQ(iva[1].at("Nombre"), "");  // not in the chart
  EXPECT_EQ(iva[2].at("Registro"), "0000000002");
}

TEST_F(MicrofusionRunTest, AnEmptyVatBoxSkipsTheVatBook) {
  ASSERT_TRUE(Run({.accounts = {{"4300000001", "Cliente"}},
                   .vat = {{'R', "15/03/1998", "F-1", "4300000001", 100, 16, 16}}},
                  /*with_vat=*/false)
                  .converted);
  // The VAT export exists in the source folder, so it is only the empty path that keeps IVA01
  // empty; the chart is still converted.
  EXPECT_TRUE(Rows("IVA01").empty());
  EXPECT_EQ(Rows("PLANC").size(), 1u);
}

TEST_F(MicrofusionRunTest, CodeBox) {
  // Empty: the first free code; anything but two digits is refused before anything is written.
  ASSERT_TRUE(Run({.accounts = {{"4300000001", "Cliente"}}}, true, Values("")).converted);
  // With an empty data folder the first free code is 01.
  EXPECT_EQ(Header().substr(0, 2), "01");
  EXPECT_THROW(Run({}, true, Values("5x", "Otra")), UsageError);
  // The refused code leaves no header under the requested name.
  EXPECT_FALSE(std::filesystem::exists(context_.data_folder / "Otra.QXt"));
}

TEST_F(MicrofusionRunTest, AMissingChartStopsBeforeAnythingIsWritten) {
  EXPECT_THROW(ConvertMicrofusion(context_, Values(), {(source_ / "nada.sdf").string(), "", ""}),
               StopProgram);
  // A missing chart throws StopProgram before any file is created, so the data folder stays empty.
  EXPECT_TRUE(std::filesystem::is_empty(context_.data_folder));
}

TEST_F(MicrofusionRunTest, AChartWithoutAccountsStillMakesTheCompanyHeader) {
  const RunOutcome outcome = Run({.accounts = {{"A12", "Letra"}}});
  // 'A12' is the only account and it is dropped, so nothing converts. The header is still written
  // with the default field, and the empty-company message names its code.
  EXPECT_FALSE(outcome.converted);
  EXPECT_EQ(Header().substr(0, 2), "05");
  EXPECT_EQ(Header().substr(25, 9), "234  0010");
  EXPECT_TRUE(port_.Shown("Empresa vacía: 05"));
}

}  // namespace
}  // namespace xfer::microfusion
