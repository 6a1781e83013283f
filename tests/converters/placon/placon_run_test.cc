/*
 * Tests the Placon conversion: ConceptLineText and the two-digit date helper on their own, then a
 * full run. The run writes master, journal and concept files and checks PLANC, EXTRA, the header
 * and the tally.
 */
#include "converters/placon/placon_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converters/placon/placon_files.h"
#include "frame/concept_text.h"
#include "fixtures/one_company_run.h"
#include "fixtures/placon_files.h"

namespace xfer::placon {
namespace {

using fixtures::Number;
using fixtures::PlaconBooks;
using fixtures::Row;

TEST(PlaconFilesTest, LineTextPutsTheConceptThatFitsBeforeTheOwnText) {
  struct Case {
    std::string own;
    std::string standard;
    std::size_t width;
    std::string text;
  };
  // The standard text is trimmed and cut to the width minus the own text's length minus one blank.
  // With 'Texto' and width 7 that leaves 7 - 5 - 1 = 1 character, giving 'C Texto'.
  const Case cases[] = {
      {" Fra ", "N/Factura n.", 25, "N/Factura n. Fra"},  // 20 characters of room
      {"Fra 1", "N/Factura n.", 12, "N/Fact Fra 1"},       // cut to 12 - 5 - 1 = 6 characters
      {"Texto largo", "Concepto", 11, "Texto largo"},      // no room: never a negative length
      {"Texto", "Concepto", 7, "C Texto"},
      {"Texto", "", 25, "Texto"},
      {"", "   ", 25, ""}};
  for (const Case& c : cases) {
    std::string text;
    ConceptLineText(c.own, c.standard, c.width, text);
    EXPECT_EQ(text, c.text) << c.own << " | " << c.standard;
  }
}

TEST(PlaconFilesTest, DatesTakeTheCenturyFromThePivot) {
  // Two-digit years below the pivot 80 fall in 2000 onward and the rest in 1900: 98 gives 1998 and
  // 79 gives 2079.
  EXPECT_EQ(DayOf("150398", "80").year, 1998);
  EXPECT_EQ(DayOf("150379", "80").year, 2079);
  // 29/02/2000 is accepted because 2000 is a leap year.
  EXPECT_EQ(DayOf("290200", "80").year, 2000);
  for (const char* bad : {"300298", "151398", "  0398", "1503"}) EXPECT_EQ(DayOf(bad, "80").year, 0);
}

class PlaconRunTest : public fixtures::OneCompanyRunTest {
 protected:
  RunOutcome Run(const PlaconBooks& books) {
    const fixtures::PlaconPaths paths = fixtures::WritePlaconCompany(source_, books);
    return ConvertPlacon(context_, Values(),
                         {paths.master.string(), paths.journal.string(), paths.concepts.string()});
  }
};

TEST_F(PlaconRunTest, ChartWithDashesAndJournalWithConcepts) {
  // '43-0001' is stored as '43 0001' and 'A1' is dropped. Concept ' 3' puts the third concept,
  // trimmed, before the own text. Concept 09 is past the three in the file, so that line keeps its
  // own text and a message is shown, and side 'X' is skipped.
  const RunOutcome outcome = Run(
      {.accounts = {{"43", "Clientes"}, {"43-0001", "Cliente \xA4"}, {"A1", "Letra"}},
       .lines = {{"150398", "   12", " 3", "Fra1", "43 0001", 'D', 116},
                 {"160301", "AB   ", "  ", "Cobro", "43 0001", 'H', 16},
                 {"170398", "   13", "09", "Sin concepto", "43 0001", 'D', 1},
                 {"180398", "   14", "  ", "Lado", "43 0001", 'X', 2}},
       .concepts = {"Uno", "Dos", "  Tercer concepto"}});
  ASSERT_TRUE(outcome.converted);
  EXPECT_TRUE(outcome.to_review);
  const std::vector<Row> planc = Rows("PLANC");
  ASSERT_EQ(planc.size(), 2u);
  EXPECT_EQ(planc[1].at("Cuenta"), "43 0001");
  EXPECT_EQ(planc[1].at("Nivel"), "0");
  EXPECT_EQ(planc[1].at("Titulo"), "Cliente \xF1");
  EXPECT_EQ(Header().substr(25, 9), "2    007 ");

  const std::vector<Row> extra = Rows("EXTRA");
  ASSERT_EQ(extra.size(), 3u);
  EXPECT_EQ(extra[0].at("Fecha"), "980315");
  EXPECT_EQ(extra[0].at("Asiento"), "000012");
  EXPECT_EQ(extra[0].at("Concepto"), "Tercer concepto Fra1");
  EXPECT_EQ(Number(extra[0], "Importe"), 116);
  // The date 160301 is stored as A10316, a day of 2001, and the entry 'AB   ' reads as 000000.
  EXPECT_EQ(extra[1].at("Fecha"), "A10316");
  EXPECT_EQ(extra[1].at("Asiento"), "000000");
  EXPECT_EQ(extra[1].at("Concepto"), "Cobro");
  EXPECT_EQ(Number(extra[1], "Importe"), -16);
  EXPECT_EQ(extra[2].at("Concepto"), "Sin concepto");
  EXPECT_TRUE(port_.Shown("CONCEP1.DAT: no tiene el concepto 9"));
  // File order decides here, not date: the 2001 line comes earlier in the journal than the
  // 17/03/98 line.
  EXPECT_EQ(Header().substr(89, 4), "0398");  // the last line written
  const CompanyTally& tally = outcome.companies.at(0).tally;
  EXPECT_EQ(tally.source_lines(), 4);
  EXPECT_EQ(tally.skipped().size(), 1u);
}

}  // namespace
}  // namespace xfer::placon
