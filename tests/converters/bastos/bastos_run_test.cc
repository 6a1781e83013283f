/*
 * Tests the Bastos converter from the byte level up: decoding of numbers and day numbers, the
 * per-year rows offered in the company dialog, then whole runs that write fixture books into a
 * temporary folder, call ConvertBastos and read the resulting tables back. BastosRunTest owns a
 * scripted port that plays the user. Its answers, prompt values, names and options are set before
 * a run, and its messages and prompts are checked after. The data folder keeps what earlier runs
 * in the same test left, which the overwrite and renaming tests rely on. The last test drives the
 * same conversion through RunCommandLine.
 */
#include "converters/bastos/bastos_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "converters/bastos/bastos_records.h"
#include "converters/bastos/bastos_years.h"
#include "fixtures/bastos_files.h"
#include "fixtures/scoped_settings.h"
#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"
#include "store/stop_program.h"

namespace xfer::bastos {
namespace {

namespace fs = std::filesystem;
using fixtures::BastosBooks;
using fixtures::BastosDayNumber;
using fixtures::Number;
using fixtures::Row;

TEST(BastosRecordsTest, NumbersAreBigEndian) {
  // Bytes are read most significant first, so 00 01 is 1 and 01 00 is 256. Five bytes 00 00 01 00
  // 02 give 1*65536 + 2 = 65538, so lengths past four are accepted.
  EXPECT_EQ(BastosNumber(std::string("\x00\x01", 2)), 1u);
  EXPECT_EQ(BastosNumber(std::string("\x01\x00", 2)), 256u);
  EXPECT_EQ(BastosNumber(std::string("\x00\x00\x01\x00\x02", 5)), 65538u);
  // Four 0xFF bytes print as 2^32 - 1, the largest four-byte value, read unsigned.
  EXPECT_EQ(BastosNumberText(std::string("\xFF\xFF\xFF\xFF", 4)), "4294967295");
  EXPECT_EQ(BastosNumberText(std::string(4, '\0')), "0");
}

TEST(BastosRecordsTest, DayNumbersCoverTheWholeCalendarOfStoredDates) {
  struct Case {
    std::uint64_t number;
    CalendarDay day;
  };
  // Day 1 is 1 January 1937 and the count runs on without gaps. 23070 - 23011 = 59 days after 1
  // January 2000 lands on 29 February, so 2000 counts as a leap year. Numbers 0 and 59900 fall
  // outside the calendar and come back as an empty CalendarDay.
  const Case cases[] = {{1, {1937, 1, 1}},
                        {17532, {1984, 12, 31}},
                        {17533, {1985, 1, 1}},
                        {23010, {1999, 12, 31}},
                        {23011, {2000, 1, 1}},
                        {23070, {2000, 2, 29}},
                        {0, {}},
                        {59900, {}}};
  for (const Case& c : cases) {
    const CalendarDay day = BastosDay(c.number);
    EXPECT_EQ(day.year, c.day.year) << c.number;
    EXPECT_EQ(day.month, c.day.month) << c.number;
    EXPECT_EQ(day.day, c.day.day) << c.number;
  }
  // BastosDayNumber is the fixtures' own encoder; the checks below pin it to the format, so the
  // run tests can build valid dates with it. 2099-12-31 is the last day, and one more gives year
  // 0.
  const std::uint16_t last = BastosDayNumber(2099, 12, 31);
  EXPECT_EQ(BastosDay(last).year, 2099);
  EXPECT_EQ(BastosDay(last + 1).year, 0) << "a stored date ends with 2099";
  EXPECT_EQ(BastosDayNumber(1985, 1, 1), 17533) << "the fixture counts days as the format does";
}

// Builds a JournalYears in which each given year has one journal line; the tests only need to know
// which years are present.
JournalYears Years(std::initializer_list<int> years) {
  JournalYears journal;
  for (const int year : years) journal.lines[year] = 1;
  return journal;
}

TEST(BastosYearsTest, RowsProposeTheYearAsCodeAndAFreeCodeForTheYear2000) {
  fixtures::TempFolder data;
  // An empty PLANC01.QXd is enough to make code 01 count as used in the data folder.
  data.Write("PLANC01.QXd", "");
  const std::vector<PromptRow> rows = CompanyRows(Years({1995, 1996}), data.path());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].key, "95");
  EXPECT_EQ(rows[0].caption, "Empresa Bastos - Año 1995");
  EXPECT_EQ(rows[0].value, "95");
  EXPECT_EQ(rows[0].name, "Empresa Bastos '95");
  EXPECT_TRUE(rows[0].digits_only);
  EXPECT_EQ(rows[1].value, "96");

  // 2000's own digits are no code; 01 is used in the folder and 02 is 2002's.
  const std::vector<PromptRow> turn = CompanyRows(Years({1999, 2000, 2002}), data.path());
  EXPECT_EQ(turn[1].key, "00");
  EXPECT_EQ(turn[1].value, "03");
  EXPECT_EQ(turn[1].name, "Empresa Bastos '00");
  EXPECT_EQ(turn[2].value, "02");

  // Two years of the same two digits are keyed by all four, and never share a code.
  const std::vector<PromptRow> shared = CompanyRows(Years({1950, 2050}), data.path());
  EXPECT_EQ(shared[0].key, "1950");
  EXPECT_EQ(shared[1].key, "2050");
  EXPECT_EQ(shared[0].value, "50");
  // 2050 can't take 50, which is already 1950's, and 01 is used in the folder, so it gets 02.
  EXPECT_EQ(shared[1].value, "02");
}

// Each test gets its own temporary folder holding a copy of the tabulon program folder, so files a
// run writes there, such as the concept list, stay out of the source tree. Members are built in
// declaration order: program_ and source_ read folder_, and context_ binds port_, so those must
// stay declared above them.
class BastosRunTest : public ::testing::Test {
 protected:
  BastosRunTest() : context_(port_, {}) {
    fs::copy(fs::path(XFER_SOURCE_DIR) / "tabulon", program_);
    context_.program_folder = program_;
    context_.data_folder = folder_.path() / "data";
    fs::create_directories(context_.data_folder);
  }

  // Writes the three source files for these books into source_ and converts them, passing master,
  // journal and chart.
  RunOutcome Convert(const BastosBooks& books) {
    const fixtures::BastosPaths paths = fixtures::WriteBastosCompany(source_, books);
    return ConvertBastos(context_, {paths.master, paths.journal, paths.chart});
  }
  std::vector<Row> Rows(const std::string& code, const std::string& table) const {
    return fixtures::ReadRows(context_.program_folder, context_.data_folder, code, table);
  }
  // Returns the first 182 bytes of a company header file in data/; its first two bytes hold the
  // company code.
  std::string Header(const std::string& name) const {
    return folder_.Read("data/" + name + ".QXt").substr(0, 182);
  }

  fixtures::ScriptedPort port_;
  fixtures::TempFolder folder_;
  const fs::path program_ = folder_.path() / "program";
  const fs::path source_ = folder_.path() / "bastos";
  StoreContext context_;
};

// Accounts of 1 to 4 characters, subaccounts of 7 digits, concepts.
BastosBooks Books() {
  // Seven chart records yield five accounts. ZZ has no numeric code, and the name of the 7 record
  // starts with a zero byte, so both are skipped and counted in the report. With the two
  // subaccounts, the chart table gets seven rows.
  return {.chart = {{"4", "Acreedores"},
                    {"43", "Clientes"},
                    {std::string("430\0", 4), "Clientes"},  // a zero byte in the code
                    {"4300", "Clientes"},
                    {"70", "Ventas"},
                    {"ZZ", "Sin cifra"},
                    {"7", std::string("\0Libre", 6)}},  // an unused record
          .subaccounts = {{4300001, "Cliente \xA5"}, {7000001, "Ventas"}},
          .concepts = {"Uno", "Dos", "  VENTAS  "}};
}

TEST_F(BastosRunTest, OneCompanyPerYearWithTheChartOfTheFirst) {
  BastosBooks books = Books();
  const std::uint16_t may95 = BastosDayNumber(1995, 5, 2);
  const std::uint16_t jun03 = BastosDayNumber(2003, 6, 30);
  // Both 1995 lines are entry 12, with concepts 3 and 0. The X line of 2003 carries a counterpart
  // and becomes a debit row and a credit row, while the Z line is not converted.
  books.lines = {{may95, 12, 'D', 4300001, 0, 3, "FRA 12", 116},
                 {may95, 12, 'H', 7000001, 0, 0, "FRA 12", 116},
                 {jun03, 7, 'X', 4300001, 7000001, 0, "Cobro", 1000},
                 {jun03, 8, 'Z', 4300001, 0, 0, "Otro", 5}};
  const RunOutcome outcome = Convert(books);
  ASSERT_TRUE(outcome.converted);
  EXPECT_TRUE(outcome.to_review);
  // One dialog covers both years.
  ASSERT_EQ(port_.prompts.size(), 1u);
  ASSERT_EQ(outcome.companies.size(), 2u);
  EXPECT_EQ(outcome.companies[0].code, "95");
  EXPECT_EQ(outcome.companies[1].code, "03");

  for (const char* code : {"95", "03"}) {
    SCOPED_TRACE(code);
    const std::vector<Row> planc = Rows(code, "PLANC");
    // Each company gets the same seven rows: chart accounts first, with their code length as
    // level, then subaccounts at level 0.
    ASSERT_EQ(planc.size(), 7u);
    EXPECT_EQ(planc[0].at("Nivel"), "1");
    EXPECT_EQ(planc[2].at("Cuenta"), "430");
    EXPECT_EQ(planc[2].at("Nivel"), "3");
    EXPECT_EQ(planc[3].at("Nivel"), "4");
    EXPECT_EQ(planc[5].at("Cuenta"), "4300001");
    // The last byte of the subaccount name comes out as a different byte in the title.
    EXPECT_EQ(planc[5].at("Titulo"), "Cliente \xD1");
    EXPECT_EQ(planc[5].at("Nivel"), "0");
  }
  // Both headers carry the same bytes at offset 25, taken from the first company's chart; bytes 89
  // to 92 end with the year's two digits.
  EXPECT_EQ(Header("Empresa Bastos '95").substr(25, 9), "1234 7000");
  EXPECT_EQ(Header("Empresa Bastos '95").substr(89, 4), "0195");
  EXPECT_EQ(Header("Empresa Bastos '03").substr(0, 2), "03");
  EXPECT_EQ(Header("Empresa Bastos '03").substr(25, 9), "1234 7000");
  EXPECT_EQ(Header("Empresa Bastos '03").substr(89, 4), "0103");

  const std::vector<Row> first = Rows("95", "EXTRA");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].at("Fecha"), "950502");
  EXPECT_EQ(first[0].at("Asiento"), "000012");
  // Concept 3 is the third concept with its blanks trimmed, followed by a blank and the line's
  // text.
  EXPECT_EQ(first[0].at("Concepto"), "VENTAS FRA 12");
  EXPECT_EQ(first[0].at("TipoApunte"), "1");
  EXPECT_EQ(Number(first[0], "Importe"), 116);
  EXPECT_EQ(first[1].at("Concepto"), " FRA 12") << "concept 0: a blank, then the text";
  EXPECT_EQ(first[1].at("DebeHaber"), "2");
  // The H line keeps its amount, with a negative sign and DebeHaber 2.
  EXPECT_EQ(Number(first[1], "Importe"), -116);

  const std::vector<Row> second = Rows("03", "EXTRA");
  ASSERT_EQ(second.size(), 2u) << "the X line gives two, the Z line none";
  EXPECT_EQ(second[0].at("Fecha"), "A30630");
  EXPECT_EQ(second[0].at("Cuenta"), "4300001");
  EXPECT_EQ(second[0].at("DebeHaber"), "1");
  EXPECT_EQ(Number(second[0], "Importe"), 1000);
  EXPECT_EQ(second[1].at("Cuenta"), "7000001");
  EXPECT_EQ(second[1].at("DebeHaber"), "2");
  EXPECT_EQ(Number(second[1], "Importe"), -1000);
  EXPECT_EQ(second[1].at("Asiento"), "000007");

  // Tallies count in hundredths. The 2003 source has the X line's 1000 and the Z line's 5, so its
  // debit total is 100500. source_lines is 3: two for the X line and one for Z. The skipped Z
  // line's 5 shows as 500.
  const CompanyTally& tally = outcome.companies[1].tally;
  EXPECT_EQ(tally.source_lines(), 3);
  EXPECT_EQ(tally.source().debit_total(), 100500);
  ASSERT_EQ(tally.skipped().size(), 1u);
  EXPECT_EQ(tally.skipped().begin()->second.amounts.debit_total(), 500);
  EXPECT_EQ(context_.report.skipped().at("cuenta del plan sin código numérico"), 1);
  EXPECT_EQ(context_.report.skipped().at("cuenta sin nombre"), 1);
  EXPECT_FALSE(fs::exists(program_ / "concepto.QXg")) << "the list only when asked for";
}

TEST_F(BastosRunTest, NamesAndCodesOfTheDialogNameTheCompanies) {
  BastosBooks books = Books();
  books.lines = {{BastosDayNumber(1995, 1, 1), 1, 'D', 4300001, 0, 0, "", 1},
                 {BastosDayNumber(1996, 1, 1), 1, 'D', 4300001, 0, 0, "", 2}};
  // prompt_values replaces the code proposed for row 95 with 50, and prompt_names gives both rows
  // names.
  port_.prompt_values = {{"95", "50"}};
  port_.prompt_names = {{"95", "  Bastos/Año  "}, {"96", " ** "}};
  const RunOutcome outcome = Convert(books);
  ASSERT_TRUE(outcome.converted);
  // Blanks around the name are trimmed and the slash becomes a blank.
  EXPECT_EQ(Header("Bastos Año").substr(0, 2), "50") << "the name made a file name";
  // A name of only blanks and asterisks leaves the proposed default name in place.
  EXPECT_EQ(Header("Empresa Bastos '96").substr(0, 2), "96") << "nothing of it names a file";
  EXPECT_EQ(Rows("50", "EXTRA").size(), 1u);

  // The same codes again, the dialog proposing the same names: the headers of the run before
  // are replaced, not numbered on.
  port_.prompt_names.clear();
  port_.prompt_values = {{"95", "50"}};
  ASSERT_TRUE(Convert(books).converted);
  // The first run's header, filed under the dialog name, is removed because code 50 is written
  // again; the new header takes the proposed name.
  EXPECT_FALSE(fs::exists(context_.data_folder / "Bastos Año.QXt"));
  EXPECT_EQ(Header("Empresa Bastos '95").substr(0, 2), "50");
  // The header already present for 96 under the same name is overwritten, not kept beside a ~1
  // copy.
  EXPECT_FALSE(fs::exists(context_.data_folder / "Empresa Bastos '96~1.QXt"));
}

TEST_F(BastosRunTest, OverwriteIsAgreedForEveryCompanyBeforeAnyIsRemoved) {
  BastosBooks books = Books();
  books.lines = {{BastosDayNumber(1995, 1, 1), 1, 'D', 4300001, 0, 0, "", 1},
                 {BastosDayNumber(1996, 1, 1), 1, 'D', 4300001, 0, 0, "", 2}};
  // Each old header starts with its two-digit code and is padded to 182 bytes, so codes 95 and 96
  // are already in use.
  folder_.Write("data/Vieja 95.QXt", "95" + std::string(180, ' '));
  folder_.Write("data/EXTRA95.QXd", "old");
  folder_.Write("data/Vieja 96.QXt", "96" + std::string(180, ' '));
  folder_.Write("data/PLANC96.QXd", "");
  // One message per company asks to overwrite, and the second is refused.
  port_.answers = {Answer::kOk, Answer::kCancel};
  const RunOutcome outcome = Convert(books);
  EXPECT_FALSE(outcome.converted);
  EXPECT_EQ(port_.messages.size(), 2u);
  EXPECT_EQ(folder_.Read("data/EXTRA95.QXd"), "old") << "nothing removed after a refusal";
  EXPECT_TRUE(fs::exists(context_.data_folder / "Vieja 95.QXt"));
  EXPECT_TRUE(fs::exists(context_.data_folder / "Vieja 96.QXt"));
  // After a refusal, no new table is started for 95 either.
  EXPECT_FALSE(fs::exists(context_.data_folder / "PLANC95.QXd"));

  port_.answers = {Answer::kOk, Answer::kOk};
  ASSERT_TRUE(Convert(books).converted);
  EXPECT_FALSE(fs::exists(context_.data_folder / "Vieja 95.QXt"));
  EXPECT_FALSE(fs::exists(context_.data_folder / "Vieja 96.QXt"));
}

TEST_F(BastosRunTest, JournalsWithNothingToConvertSaySo) {
  struct Case {
    std::vector<fixtures::BastosLine> lines;
    const char* message;
  };
  // Day numbers 0 and 59900 are outside the calendar, so the second journal has lines but none
  // with a year.
  const Case cases[] = {{{}, "no tiene apuntes"},
                        {{{0, 1, 'D', 4300001, 0, 0, "", 1}, {59900, 1, 'H', 4300001, 0, 0, "", 1}},
                         "no tiene ningún apunte con fecha convertible"}};
  for (const Case& c : cases) {
    port_.messages.clear();
    BastosBooks books = Books();
    books.lines = c.lines;
    const RunOutcome outcome = Convert(books);
    EXPECT_FALSE(outcome.converted);
    EXPECT_TRUE(port_.Shown(c.message)) << c.message;
    EXPECT_TRUE(port_.prompts.empty()) << "no dialog without a year";
    // When there is nothing to convert, no table or header is written.
    EXPECT_TRUE(fs::is_empty(context_.data_folder));
  }
  // Source files under these names end the run with StopProgram rather than a message.
  EXPECT_THROW(
      ConvertBastos(context_, {source_ / "K000MAY", source_ / "NODIA", source_ / "PLAN-CTA"}),
      StopProgram);
}

TEST_F(BastosRunTest, EveryYearGetsItsCompanyBeyondTheSlotsOfOnePass) {
  BastosBooks books = Books();
  // Each year's H line goes to the front and its D line to the back, so the journal is not grouped
  // by year.
  for (int year = 1990; year < 2002; ++year) {  // twelve years, lines not in year order
    const std::uint16_t day = BastosDayNumber(year, 3, 1);
    books.lines.push_back({day, 1, 'D', 4300001, 0, 0, "", static_cast<std::uint64_t>(year)});
    books.lines.insert(books.lines.begin(), {day, 1, 'H', 7000001, 0, 0, "", 1});
  }
  // A line with day number 0 can't be dated. It is reported, and it is counted only in the tally
  // of company 90, as the expected source_lines shows.
  books.lines.push_back({0, 9, 'D', 4300001, 0, 0, "Sin fecha", 7});
  const RunOutcome outcome = Convert(books);
  ASSERT_TRUE(outcome.converted);
  ASSERT_EQ(port_.prompts.at(0).size(), 12u);
  ASSERT_EQ(outcome.companies.size(), 12u);
  for (const CompanyMade& made : outcome.companies) {
    SCOPED_TRACE(made.code);
    const std::vector<Row> extra = Rows(made.code, "EXTRA");
    ASSERT_EQ(extra.size(), 2u);
    // Every date is 1 March; the first two characters differ by year.
    EXPECT_EQ(extra[0].at("Fecha").substr(2), "0301");
    EXPECT_EQ(made.tally.source_lines(), made.key == "90" ? 3 : 2);
  }
  // Index 10 is 2000, the eleventh year from 1990.
  EXPECT_EQ(outcome.companies[10].code, "02") << "2000: the first code no other year proposes";
  EXPECT_EQ(Rows("02", "EXTRA")[0].at("Fecha"), "A00301");
  // Row 1 is the D line, whose amount was set to its year, 2000; row 0 is the H line that was
  // moved to the front.
  EXPECT_EQ(Number(Rows("02", "EXTRA")[1], "Importe"), 2000);
  EXPECT_EQ(context_.report.skipped().at("apuntes sin fecha válida"), 1);
}

TEST_F(BastosRunTest, ConceptListIsWrittenAnewWhenAskedFor) {
  // The old list is 300 records of 26 bytes, and the run must leave none of it behind.
  folder_.Write("program/CONCEPTO.QXG", std::string(300 * 26, 'x'));
  BastosBooks books = Books();
  books.concepts.resize(300, "Concepto");
  books.concepts[1] = "Dos \x82";
  // Concept 255 is the last one written to the list, and it still resolves on a line.
  books.lines = {{BastosDayNumber(1995, 1, 1), 1, 'D', 4300001, 0, 255, "", 1}};
  // Setting the concepts option is what makes the run write the list into the program folder.
  port_.options = {{std::string(kConceptsCaption), true}};
  ASSERT_TRUE(Convert(books).converted);
  const std::string list = folder_.Read("program/CONCEPTO.QXG");
  // 255 records of 26 bytes make 6630 bytes; the remaining 45 concepts are dropped.
  ASSERT_EQ(list.size(), 255u * 26) << "at most 255 concepts, and nothing of the old list";
  EXPECT_EQ(list.substr(0, 26), "Uno" + std::string(23, ' '));
  // The high byte is converted, and each name is padded with blanks to 26.
  EXPECT_EQ(list.substr(26, 26), "Dos \xE9" + std::string(21, ' '));
  EXPECT_EQ(Rows("95", "EXTRA")[0].at("Concepto"), "Concepto") << "concept 255 is read too";
}

TEST(BastosCommandTest, CodesAndNamesOfTheRowsComeFromTheCommandLine) {
  fixtures::TempFolder folder;
  fixtures::ScopedSettings settings(folder.path() / "settings.ini");
  const BastosBooks books = {
      .chart = {{"43", "Clientes"}},
      .subaccounts = {{4300001, "Cliente"}},
      .lines = {{BastosDayNumber(1995, 1, 1), 1, 'D', 4300001, 0, 0, "", 1},
                {BastosDayNumber(1996, 1, 1), 1, 'D', 4300001, 0, 0, "", 2}}};
  const fixtures::BastosPaths paths = fixtures::WriteBastosCompany(folder.path() / "src", books);
  fs::create_directories(folder.path() / "data");
  std::ostringstream out, err;
  // --code and --name take KEY=VALUE pairs keyed like the dialog rows. 95 gets code 50 and the
  // name Bastos Uno, 96 keeps its proposals, and 97 matches no row.
  const int status = RunCommandLine(
      {"bastos", "--master", paths.master.string(), "--journal", paths.journal.string(), "--chart",
       paths.chart.string(), "--data", (folder.path() / "data").string(), "--code", "95=50",
       "--name", "95=Bastos Uno", "--name", "97=Nadie", "--yes", "--quiet"},
      Console{out, err});
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(folder.Read("data/Bastos Uno.QXt").substr(0, 2), "50");
  EXPECT_EQ(folder.Read("data/Empresa Bastos '96.QXt").substr(0, 2), "96");
  // A key with no row is reported on the error stream but does not fail the run, as status 0
  // shows.
  EXPECT_NE(err.str().find("--name 97=...: no company was proposed for 97"), std::string::npos)
      << err.str();
}

}  // namespace
}  // namespace xfer::bastos
