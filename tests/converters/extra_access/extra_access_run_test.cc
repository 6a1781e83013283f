/*
 * Tests the Extra Access converter, which makes one company for each year marked in the database.
 * The fixture writes a database with one table set per year, the scripted port returns the marked
 * list positions, and ConvertExtraAccess assigns each converted year the next free code in list
 * order. Rows and headers are read back through the program folder's definitions. Further tests
 * cover chart levels, the side and sign of journal amounts, field mapping, a year without a chart,
 * runs with nothing to convert, and the --year option of the command line.
 */
#include "converters/extra_access/extra_access_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "fixtures/extra_access_database.h"
#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"
#include "store/codecs.h"
#include "store/header_record.h"

namespace xfer::extra_access {
namespace {

namespace fs = std::filesystem;
using fixtures::ExtraLine;
using fixtures::ExtraYear;
using fixtures::Number;
using fixtures::Row;
using fixtures::RowsWith;

class ExtraAccessRunTest : public ::testing::Test {
 protected:
  // ctx_ takes port_, which is declared before it; database_ is built from folder_, which is
  // declared first.
  ExtraAccessRunTest() : ctx_(port_, ExtraAccessProfile()) {
    ctx_.program_folder = fs::path(XFER_SOURCE_DIR) / "tabulon";
    ctx_.data_folder = folder_.path() / "data";
    fs::create_directories(ctx_.data_folder);
    // The "extra" folder is created so that WriteExtraDatabase can write database_ inside it.
    fs::create_directories(database_.parent_path());
  }

  RunOutcome Convert(const std::vector<ExtraYear>& years, std::vector<int> marked = {}) {
    fixtures::WriteExtraDatabase(database_, years);
    // The choices are positions in the year list, not year strings.
    port_.choices = std::move(marked);
    return ConvertExtraAccess(ctx_, {database_.string(), "Empresa Extra Software"});
  }

  std::vector<Row> Rows(const std::string& code, const std::string& table) {
    return fixtures::ReadRows(ctx_.program_folder, ctx_.data_folder, code, table);
  }

  std::string Header(const std::string& name) {
    // Only the fixed-size header record is compared.
    return folder_.Read("data/" + name + ".QXt").substr(0, kHeaderSize);
  }

  fixtures::TempFolder folder_;
  fixtures::ScriptedPort port_;
  StoreContext ctx_;
  fs::path database_ = folder_.path() / "extra" / "Gext003.mdb";
};

// One line dated 2003-05-02 on 57200001 in entry 1; tests change the entry where they need several
// lines.
ExtraLine Line(double debit, double credit) {
  return {.date = {2003, 5, 2},
          .account = "57200001",
          .entry = 1,
          .text = "Pago",
          .debit = debit,
          .credit = credit};
}

TEST_F(ExtraAccessRunTest, EachMarkedYearBecomesACompanyWithTheNextFreeCode) {
  // The year 97 has a company number of its own in its table names; 99 is not marked.
  const RunOutcome outcome = Convert(
      {{.year = "98", .accounts = {{"57200001", "Banco"}}, .lines = {Line(10, 0)}},
       {.year = "99", .accounts = {{"57200001", "Banco"}}, .lines = {Line(20, 0)}},
       {.year = "97", .number = "0005", .accounts = {{"57", "Tesoreria"}}, .lines = {Line(30, 0)}}},
      {2, 0});

  ASSERT_TRUE(outcome.converted);
  ASSERT_EQ(outcome.companies.size(), 2u);
  EXPECT_EQ(outcome.companies[0].key, "98");  // list order, whatever the order marked
  EXPECT_EQ(outcome.companies[0].code, "01");
  EXPECT_EQ(outcome.companies[1].key, "97");
  EXPECT_EQ(outcome.companies[1].code, "02");
  // The company name is the given name followed by " '" and the year.
  const std::string header = Header("Empresa Extra Software '97");
  EXPECT_EQ(header.substr(0, 2), "02");
  EXPECT_EQ(header.substr(25, 9), "1234 8   ");
  EXPECT_EQ(header.substr(89, 4), "0197");
  EXPECT_EQ(Rows("02", "PLANC")[0].at("Cuenta"), "57");
  EXPECT_EQ(Number(Rows("02", "EXTRA")[0], "Importe"), 30);
  // Only two companies exist, so code 03 has no journal.
  EXPECT_TRUE(Rows("03", "EXTRA").empty());
  EXPECT_TRUE(port_.Shown("Proceso finalizado"));
}

TEST_F(ExtraAccessRunTest, ChartLevelsByCodeLengthAndRowsWithoutTitleSkipped) {
  // Code lengths 1–4 give levels 1–4, while lengths 5 and 8 give 0. The row with no title is
  // skipped.
  Convert({{.year = "03",
            .accounts = {{"4", "Uno"},
                         {"43", "Dos"},
                         {"430", "Tres"},
                         {"4300", "Cuatro"},
                         {"43000", "Cinco"},
                         {"43000001", "Ocho"},
                         {"43000002", std::nullopt}},
            .lines = {}}});

  const std::vector<Row> planc = Rows("01", "PLANC");
  ASSERT_EQ(planc.size(), 6u);
  const char* const levels[] = {"1", "2", "3", "4", "0", "0"};
  for (std::size_t i = 0; i < planc.size(); ++i) {
    EXPECT_EQ(planc[i].at("Nivel"), levels[i]) << planc[i].at("Cuenta");
  }
  EXPECT_TRUE(RowsWith(planc, "Cuenta", "43000002").empty());
  EXPECT_TRUE(port_.Shown("1 registros omitidos: cuentas sin título"));
}

TEST_F(ExtraAccessRunTest, JournalLinesBySideAndSign) {
  const struct {
    double debit;
    double credit;
    std::vector<std::pair<std::string, double>> lines;  // DebeHaber, Importe
  } cases[] = {
      {0, 250, {{"2", -250}}},
      {100, 0, {{"1", 100}}},
      {-50, 0, {{"2", -50}}},  // a negative debit is a credit
      {0, -30, {{"1", 30}}},   // a negative credit is a debit
      {40, 60, {{"1", 40}, {"2", -60}}},
      {0, 0, {}},
  };
  std::vector<ExtraLine> lines;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ExtraLine line = Line(cases[i].debit, cases[i].credit);
    // Each case gets its own entry number, so its lines can be found by Asiento.
    line.entry = static_cast<std::int64_t>(i + 1);
    lines.push_back(line);
  }
  const RunOutcome outcome = Convert({{.year = "03", .accounts = {}, .lines = lines}});

  const std::vector<Row> extra = Rows("01", "EXTRA");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // For example, case 3 is found under "000003".
    const std::vector<Row> written = RowsWith(extra, "Asiento", ZeroPadded(i + 1, 6));
    ASSERT_EQ(written.size(), cases[i].lines.size()) << "row " << i + 1;
    for (std::size_t j = 0; j < written.size(); ++j) {
      EXPECT_EQ(written[j].at("DebeHaber"), cases[i].lines[j].first) << "row " << i + 1;
      EXPECT_EQ(Number(written[j], "Importe"), cases[i].lines[j].second) << "row " << i + 1;
    }
  }
  EXPECT_TRUE(port_.Shown("1 registros omitidos: apuntes sin importe al debe ni al haber"));
  // What the source holds is what the journal holds.
  ASSERT_EQ(outcome.companies.size(), 1u);
  const CompanyTally& tally = outcome.companies[0].tally;
  EXPECT_EQ(tally.source(), tally.journal());
  // Totals are in hundredths: the negative credit -30 counts as a debit of 30, and the negative
  // debit -50 as a credit of 50.
  EXPECT_EQ(tally.source().debit_total(), 100'00 + 30'00 + 40'00);
  EXPECT_EQ(tally.source().credit_total(), 250'00 + 50'00 + 60'00);
}

TEST_F(ExtraAccessRunTest, LineFieldsFromTheirColumns) {
  Convert({{.year = "03",
            .accounts = {{"43000001", "Cliente"}},
            .lines = {{.date = {2003, 5, 2},
                       .account = "43000001",
                       .entry = 45,
                       .text = "  Pago  ",
                       .doc = "F12",
                       .debit = 12.5,
                       .journal = "7"},
                      {.date = {1998, 12, 31},
                       .account = "43000001",
                       .entry = 46,
                       .text = "Cobro",
                       .credit = 1234567.89}}}});

  const std::vector<Row> extra = Rows("01", "EXTRA");
  ASSERT_EQ(extra.size(), 2u);
  EXPECT_EQ(extra[0].at("Fecha"), StoredDate(2003, 5, 2));
  EXPECT_EQ(extra[0].at("Cuenta"), "43000001");
  EXPECT_EQ(extra[0].at("Asiento"), "000045");
  // The document is put before the trimmed text, giving "F12Pago", and the journal "7" goes into
  // TipoApunte.
  EXPECT_EQ(extra[0].at("Concepto"), "F12Pago");
  EXPECT_EQ(extra[0].at("TipoApunte"), "7");
  // A 1998 date is written without a letter.
  EXPECT_EQ(extra[1].at("Fecha"), "981231");
  EXPECT_EQ(extra[1].at("Concepto"), "Cobro");
  EXPECT_EQ(Number(extra[1], "Importe"), -1234567.89);
}

TEST_F(ExtraAccessRunTest, AYearWithoutChartIsConvertedWithAWarning) {
  // A year without its chart table is still converted, but marked for review with a warning naming
  // the table.
  const RunOutcome outcome =
      Convert({{.year = "03", .accounts = {}, .lines = {Line(10, 0)}, .chart = false}});

  EXPECT_TRUE(outcome.converted);
  EXPECT_TRUE(outcome.to_review);
  EXPECT_TRUE(port_.Shown("no tiene la tabla VC000303"));
  EXPECT_EQ(Rows("01", "EXTRA").size(), 1u);
}

TEST_F(ExtraAccessRunTest, NothingMarkedOrNoDatabaseConvertsNothing) {
  fixtures::WriteExtraDatabase(database_, {{.year = "03", .lines = {Line(10, 0)}}});
  const struct {
    std::string database;
    std::string message;
  } cases[] = {
      {(folder_.path() / "otra.mdb").string(), "No encontrado"},
      {(folder_.path() / "Gext003.txt").string(), "No encontrado"},
      {database_.string(), "Elegir año a convertir"},
  };
  // With nothing marked, every case must show the year choice prompt, even when the database is
  // missing.
  port_.choose_all = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.database);
    // Messages are cleared for each case, so the Shown checks only see this case's run.
    port_.messages.clear();
    const RunOutcome outcome = ConvertExtraAccess(ctx_, {c.database, "Empresa"});
    EXPECT_FALSE(outcome.converted);
    EXPECT_TRUE(port_.Shown(c.message));
    EXPECT_TRUE(port_.Shown("Elegir año a convertir"));
    EXPECT_TRUE(fs::is_empty(ctx_.data_folder));
  }
}

// The command line: --year names the years, converted in list order; a year the database lacks
// is a usage error naming the years it has.
TEST_F(ExtraAccessRunTest, CommandLineYears) {
  fixtures::WriteExtraDatabase(
      database_, {{.year = "98", .lines = {Line(10, 0)}}, {.year = "99", .lines = {Line(10, 0)}}});
  const auto run = [&](std::vector<std::string> years, std::ostringstream& out,
                       std::ostringstream& err) {
    std::vector<std::string> arguments = {"extra-access",
                                          "--source",
                                          database_.string(),
                                          "--data",
                                          ctx_.data_folder.string(),
                                          "--program",
                                          XFER_SOURCE_DIR "/tabulon",
                                          "--yes",
                                          "--quiet"};
    for (const std::string& year : years) arguments.insert(arguments.end(), {"--year", year});
    // out and err are reused across calls, so err may hold text from earlier runs.
    return RunCommandLine(arguments, Console{out, err, nullptr, false});
  };
  std::ostringstream out, err;
  // 97 is not in the database: a usage error lists the years it has, and nothing is written.
  EXPECT_EQ(run({"97"}, out, err), kExitUsage);
  EXPECT_NE(err.str().find("whose years are: 98 99"), std::string::npos) << err.str();
  EXPECT_TRUE(fs::is_empty(ctx_.data_folder));
  // Without --year the run stops.
  EXPECT_EQ(run({}, out, err), kExitStopped);
  // Given as 99 then 98, the years are still converted in list order, so 99 gets code 02.
  EXPECT_EQ(run({"99", "98"}, out, err), kExitOk) << err.str();
  EXPECT_TRUE(fs::exists(ctx_.data_folder / "Empresa Extra Software '98.QXt"));
  EXPECT_EQ(Header("Empresa Extra Software '99").substr(0, 2), "02");
}

}  // namespace
}  // namespace xfer::extra_access
