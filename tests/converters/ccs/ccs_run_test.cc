/*
 * Tests the CCS converter, which reads a text export: node parsing and lenient number reading,
 * then whole runs that write an export file, call RunCcs and read the new company's tables back.
 * CcsRunTest builds its context with CcsProfile, reads program tables from the source tree's
 * tabulon folder and answers OK to up to eight messages. The last test makes the export longer
 * than two read windows, to check that nodes crossing window edges are parsed whole.
 */
#include "converters/ccs/ccs_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "converters/ccs/ccs_export.h"
#include "fixtures/ccs_export.h"
#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"
#include "store/header_record.h"
#include "store/stop_program.h"

namespace xfer::ccs {
namespace {

namespace fs = std::filesystem;
using fixtures::CcsExportData;
using fixtures::Row;

TEST(CcsExportTest, NodesFieldsAndNumbers) {
  // A node is a name, then quoted keys inside parentheses, then values split at #. The control
  // byte ahead of x does not reach the third value.
  const CcsNode account = ParseNode("CON(\"X\",\"4300001\")CLIENTE UNO#0#\x01x");
  EXPECT_EQ(account.name, "CON");
  EXPECT_EQ(account.Key(1), "4300001");
  EXPECT_EQ(account.Value(0), "CLIENTE UNO");
  EXPECT_EQ(account.Value(2), "x");
  // A value index past the last gives an empty string.
  EXPECT_EQ(account.Value(9), "");
  EXPECT_EQ(ParseNode("sin clave").name, "sin clave");

  const struct {
    std::string text;
    double value;
  } numbers[] = {{"100.50", 100.5}, {" -3", -3}, {"12,5", 12.5}, {"", 0}, {"abc", 0}, {"+7x", 7}};
  for (const auto& number : numbers) {
    EXPECT_DOUBLE_EQ(LeadingNumber(number.text), number.value) << number.text;
  }
}

class CcsRunTest : public ::testing::Test {
 protected:
  CcsRunTest() : ctx_(port_, CcsProfile()) {
    ctx_.program_folder = XFER_SOURCE_DIR "/tabulon";
    ctx_.data_folder = data_;
    fs::create_directories(data_);
    port_.answers.assign(8, Answer::kOk);
  }

  RunOutcome Run(const CcsExportData& data, CcsRequest request = {}) {
    fixtures::WriteCcsExport(source_, data);
    // The request's source is set to the written export, so tests only fill in the other fields.
    request.source = source_.string();
    return RunCcs(ctx_, request);
  }

  std::vector<Row> Rows(const std::string& table, const std::string& code = "01") {
    return fixtures::ReadRows(ctx_.program_folder, data_, code, table);
  }

  fixtures::TempFolder folder_;
  const fs::path source_ = folder_.path() / "ccs" / "demo.txt";
  const fs::path data_ = folder_.path() / "data";
  fixtures::ScriptedPort port_;
  StoreContext ctx_;
};

TEST_F(CcsRunTest, AccountsAndJournalWithCounterpartsReachTheCompany) {
  const RunOutcome outcome =
      Run({.accounts = {{"4300001", "CLIENTE UNO"}, {"43", "CLIENTES"}, {"", "SIN CODIGO"}},
           .lines = {{.date = "990315",
                      .account = "4300001",
                      .entry = "12",
                      .text = "COBRO",
                      .amount = "100.50",
                      .credit = true,
                      .counterpart = "5700000"},
                     {.date = "000105", .account = "4300001", .entry = "13", .text = "VENTA",
                      .amount = "-20"},
                     {.date = "0", .account = "4300001", .entry = "14", .amount = "5"}}});
  ASSERT_TRUE(outcome.converted);

  const std::vector<Row> chart = Rows("PLANC");
  ASSERT_EQ(chart.size(), 3u);  // the recalculation adds the counterpart's account
  EXPECT_EQ(chart[0].at("Cuenta"), "4300001");
  EXPECT_EQ(chart[0].at("Titulo"), "CLIENTE UNO");
  EXPECT_EQ(chart[0].at("Nivel"), "0");
  // 43 is level 2, while the seven-digit account is level 0.
  EXPECT_EQ(chart[1].at("Nivel"), "2");

  const std::vector<Row> journal = Rows("EXTRA");
  // Three rows: the counterpart line gives two, and the line dated 0 gives none.
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0].at("Cuenta"), "4300001");
  EXPECT_EQ(journal[0].at("DebeHaber"), "2");
  EXPECT_EQ(journal[0].at("Importe"), "-100.5");
  EXPECT_EQ(journal[0].at("Asiento"), "000012");
  EXPECT_EQ(journal[0].at("Fecha"), "990315");
  EXPECT_EQ(journal[1].at("Cuenta"), "5700000");
  EXPECT_EQ(journal[1].at("DebeHaber"), "1");
  EXPECT_EQ(journal[1].at("Importe"), "100.5");
  // A negative debit is a credit; a year below 60 is of the 2000s.
  EXPECT_EQ(journal[2].at("DebeHaber"), "2");
  EXPECT_EQ(journal[2].at("Importe"), "-20");
  EXPECT_EQ(journal[2].at("Fecha"), "A00105");

  const CompanyTally& tally = outcome.companies.at(0).tally;
  // The line dated 0 counts in neither total; the credits 100.50 + 20 make 12050 in hundredths.
  EXPECT_EQ(tally.source(), tally.journal());
  EXPECT_EQ(tally.source().credit_total(), 12050);
}

TEST_F(CcsRunTest, HeaderTakesNameYearAndTheFirstFreeCode) {
  std::ofstream(data_ / "PLANC01.QXd") << "";  // code 01 is taken
  Run({.abbreviation = "ABCD", .year = "98", .name = "Talleres \"Sur\""});
  std::string header;
  for (const auto& entry : fs::directory_iterator(data_)) {
    if (entry.path().extension() == ".QXt") header = entry.path().filename().string();
  }
  // The quotes in the name don't reach the file name.
  ASSERT_EQ(header, "Talleres  Sur.QXt");
  std::string record(182, '\0');
  std::ifstream(data_ / header, std::ios::binary).read(record.data(), 182);
  // Code 01 is taken, so the company gets 02; the export's year 98 sits at byte 91.
  EXPECT_EQ(record.substr(0, 2), "02");
  EXPECT_EQ(record.substr(91, 2), "98");
  EXPECT_EQ(record.substr(25, 5), "234  ");
}

TEST_F(CcsRunTest, NameFallsBackToTheAbbreviationAndRequestWins) {
  Run({.name = ""});
  // With no name, the header file is DEMO.QXt; a name in the request wins over the export's.
  EXPECT_TRUE(fs::exists(data_ / "DEMO.QXt"));
  Run({}, {.name = "Otra"});
  EXPECT_TRUE(fs::exists(data_ / "Otra.QXt"));
}

TEST_F(CcsRunTest, AFileThatIsNoExportOrIsMissingStops) {
  fixtures::TempFolder other;
  // 40000 bytes of plain text ending in ^ is not read as an export.
  const fs::path plain = other.Write("plano.txt", std::string(40000, 'a') + "^");
  EXPECT_THROW(RunCcs(ctx_, {plain.string()}), StopProgram);
  try {
    RunCcs(ctx_, {(other.path() / "falta.txt").string()});
    FAIL();
  } catch (const StopProgram& stop) {
    // The stop message for an absent file includes Elegir empresa.
    EXPECT_NE(std::string(stop.what()).find("Elegir empresa"), std::string::npos);
  }
  // Neither stop leaves anything in the data folder.
  EXPECT_TRUE(fs::is_empty(data_));
}

TEST_F(CcsRunTest, NodesAcrossWindowBoundariesAreReadWhole) {
  CcsExportData data;
  data.accounts.push_back({"5700000", "CAJA"});
  for (int i = 0; i < 1000; ++i) {
    data.lines.push_back({.date = "990601",
                          .account = "5700000",
                          .entry = std::to_string(i + 1),
                          .text = std::string(40, 'x'),
                          .amount = "1.25"});
  }
  // The export must span more than two windows for nodes to cross window boundaries.
  ASSERT_GT(fixtures::CcsExportText(data).size(), 2 * kWindowBytes);
  const RunOutcome outcome = Run(data);
  const std::vector<Row> journal = Rows("EXTRA");
  ASSERT_EQ(journal.size(), 1000u);
  for (const Row& row : journal) ASSERT_EQ(row.at("Importe"), "1.25") << row.at("Asiento");
  // 1000 lines of 1.25 make 1250.00, which is 125000 in hundredths.
  EXPECT_EQ(outcome.companies.at(0).tally.source().debit_total(), 125000);
}

}  // namespace
}  // namespace xfer::ccs
