/*
 * Runs the ciscont command end to end. The fixture writes a CIS-CONT source with two companies:
 * 001 has one chart entry, one journal line and one VAT line, and 120 has only an empty chart. Run
 * puts the fixed source, data, program and --yes options in front of each case's arguments. Each
 * case checks the exit status and a piece of stderr, and when it converts, the Libro value of
 * company 001's one IVA01 row.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "fixtures/ciscont_folder.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"

namespace xfer::ciscont {
namespace {

namespace fs = std::filesystem;

class CisContCommandTest : public ::testing::Test {
 protected:
  CisContCommandTest() {
    source_ = folder_.path() / "cis";
    data_ = folder_.path() / "data";
    fs::create_directories(data_);
    fixtures::WriteCisContChart(source_, "001", {{"43000001", "Cliente", "5"}});
    fixtures::CisContJournal(source_, "001").Add({1, "20030502", "43000001", 5, "D"});
    fixtures::WriteCisContVat(source_, "IVS", "001",
                              {{"43000001", "Cliente", "B1", "F-1", 100, "01", 1, "20030502", 16}});
    // Company 120 exists only as this chart file, which is why the error for --company 007 lists
    // two companies.
    fixtures::WriteCisContChart(source_, "120", {});
  }

  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     {"ciscont", "--source", source_.string(), "--data", data_.string(),
                      "--program", XFER_SOURCE_DIR "/tabulon", "--yes"});
    // Only stderr is cleared, because the cases check only stderr; out_ keeps growing across
    // calls.
    err_.str("");
    return RunCommandLine(arguments, Console{out_, err_, nullptr, false});
  }

  fixtures::TempFolder folder_;
  fs::path source_;
  fs::path data_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(CisContCommandTest, OptionsChooseTheCompaniesAndTheVatBooks) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string message;  // on stderr
    std::string book;     // of company 001's IVA01 line, when converted
  } cases[] = {
      {{"--company", "001"}, 0, "", "S"},  // --yes does not answer "IGIC CANARIO"
      {{"--company", "001", "--igic"}, 0, "", "T"},
      {{"--company", "007"},
       2,
       "--company 007: no such company in " + (source_ / "PLA*.DBF").string() +
           ", whose companies are:\n  001  CIS-CONT 001\n  120  CIS-CONT 120",
       ""},
      {{"--company", "1"}, 2, "--company 1: not a company code (three characters", ""},
      {{}, 2, "choose the companies to convert with --company CODE", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "" : c.arguments.back());
    // The data folder is emptied before each case so that the IVA01 rows read back come from this
    // case's run alone.
    fs::remove_all(data_);
    fs::create_directories(data_);
    EXPECT_EQ(Run(c.arguments), c.status) << err_.str();
    // An empty message is found at position 0 of any string, so the successful cases pass this
    // check whatever stderr holds.
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    if (c.book.empty()) continue;
    const auto iva = fixtures::ReadRows(XFER_SOURCE_DIR "/tabulon", data_, "01", "IVA01");
    ASSERT_EQ(iva.size(), 1u);
    EXPECT_EQ(iva[0].at("Libro"), c.book);
  }
}

}  // namespace
}  // namespace xfer::ciscont
