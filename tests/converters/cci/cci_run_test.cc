/*
 * Tests the CCI converter: decoding of dates and digit-pair numbers, reading fixed-size records
 * from the blocks that carry them, and whole runs that write fixture company 001 for year 99 and
 * read the converted tables of company 01 back. CciRunTest reads program tables straight from the
 * source tree's tabulon folder and answers OK to up to eight messages, so runs proceed without a
 * user. The data folder keeps earlier output within a test.
 */
#include "converters/cci/cci_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "converters/cci/cci_block_stream.h"
#include "converters/cci/cci_records.h"
#include "fixtures/cci_company.h"
#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"
#include "store/stop_program.h"

namespace xfer::cci {
namespace {

namespace fs = std::filesystem;
using fixtures::CciCompany;
using fixtures::Row;

// Builds a byte string from integer values, each cut to a char.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string text;
  for (int byte : bytes) text += static_cast<char>(byte);
  return text;
}

TEST(CciRecordsTest, DatesAndNumbers) {
  const struct {
    std::string bytes;
    std::string text;
    bool valid;
  } dates[] = {{Bytes({0x19, 0x03, 0x15}), "15/03/99", true},
               {Bytes({0x20, 0x12, 0x31}), "31/12/00", true},
               {Bytes({0x20, 0x02, 0x29}), "29/02/00", true},
               {Bytes({0x19, 0x02, 0x29}), "29/02/99", false},
               {Bytes({0x00, 0x00, 0x00}), "00/00/80", false}};
  // Each case checks both the text and the validity flag; 29 February is valid in 2000 and not in
  // 1999.
  for (const auto& date : dates) {
    EXPECT_EQ(DateOf(date.bytes).Text(), date.text);
    EXPECT_EQ(DateOf(date.bytes).valid(), date.valid) << date.text;
  }
  EXPECT_EQ(DateOf(Bytes({0x20, 0x12, 0x31})).FullText(), "31/12/2000");
  // Each byte adds two decimal digits, so 00 00 01 05 reads as 00000105, which is 105.
  EXPECT_EQ(DigitPairs(Bytes({0x00, 0x00, 0x01, 0x05})), 105);
}

TEST(CciBlockStreamTest, RecordsRunAcrossCarryingBlocksAndOtherBlocksAreSkipped) {
  fixtures::TempFolder folder;
  std::string stream;
  // 30 records of 99 bytes, each filled with one letter, so any misplaced byte shows in the
  // comparison.
  for (int i = 0; i < 30; ++i) stream += std::string(99, static_cast<char>('A' + i % 26));
  std::string blocks = fixtures::CciBlocks(stream);
  // A block of another type between the carrying ones is not part of the stream.
  blocks.insert(1024, std::string(512, '\7'));
  SourceFile file(folder.Write("g00199mo.dat", blocks));
  std::string read;
  // ReadBlockRecords calls back once per 99-byte record and returns the count. 30 calls plus the
  // matching joined text show that no record was split wrongly or lost at a block edge.
  EXPECT_EQ(ReadBlockRecords(file, 99, [&](std::string_view record) { read += record; }), 30);
  EXPECT_EQ(read, stream);
}

class CciRunTest : public ::testing::Test {
 protected:
  // ctx_ binds port_ and is declared after it, so port_ is built first.
  CciRunTest() : ctx_(port_) {
    ctx_.program_folder = XFER_SOURCE_DIR "/tabulon";
    ctx_.data_folder = data_;
    fs::create_directories(data_);
    port_.answers.assign(8, Answer::kOk);
  }

  // Writes company 001, year 99, into source_ and converts it; an empty name leaves the choice of
  // name to the run.
  RunOutcome Run(const CciCompany& data, std::string name = "") {
    fixtures::WriteCciCompany(source_, "001", "99", data);
    return RunCci(ctx_, {source_, "001", "99", name});
  }

  std::vector<Row> Rows(const std::string& table) {
    // The converted company is read back as code 01.
    return fixtures::ReadRows(ctx_.program_folder, data_, "01", table);
  }

  fixtures::TempFolder folder_;
  const fs::path source_ = folder_.path() / "cci";
  const fs::path data_ = folder_.path() / "data";
  fixtures::ScriptedPort port_;
  StoreContext ctx_;
};

TEST_F(CciRunTest, ChartLevelsOpeningAndAccountData) {
  // Three chart accounts of growing length, plus two full accounts with tax id and opening
  // amounts; 57000000 opens with 0 and 480.
  const RunOutcome outcome = Run({.chart = {{"43", "CLIENTES"},
                                            {"430", "CLIENTES EUROS"},
                                            {"4300", "CLIENTES NACIONALES"},
                                            {"43000001",
                                             "ESPA\xa5"
                                             "A S.A.",
                                             "B12345678", 500, 20},
                                            {"57000000", "CAJA", "", 0, 480}}});
  ASSERT_TRUE(outcome.converted);
  std::string header(182, '\0');
  std::ifstream(data_ / "Comercial CCI S.A..QXt", std::ios::binary).read(header.data(), 182);
  EXPECT_EQ(header.substr(25, 5), "234  ");
  EXPECT_EQ(header.substr(89, 4), "0199");

  const std::vector<Row> chart = Rows("PLANC");
  // 43 is level 1 and 430 is level 2, while the eight-digit accounts are level 0.
  ASSERT_EQ(chart.size(), 5u);
  EXPECT_EQ(chart[0].at("Nivel"), "1");
  EXPECT_EQ(chart[1].at("Nivel"), "2");
  EXPECT_EQ(chart[3].at("Nivel"), "0");
  EXPECT_EQ(chart[3].at("Titulo"),
            "ESPA\xd1"
            "A S.A.");

  // Both opening amounts of an account become lines of the entry 000000 of January 1st.
  const std::vector<Row> journal = Rows("EXTRA");
  // Three lines, not four: 43000001's 500 and 20 become +500 and -20, and 57000000's zero amount
  // makes no line.
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0].at("Importe"), "500");
  EXPECT_EQ(journal[1].at("Importe"), "-20");
  EXPECT_EQ(journal[2].at("Cuenta"), "57000000");
  EXPECT_EQ(journal[0].at("Fecha"), "990101");
  EXPECT_EQ(journal[0].at("TipoApunte"), "A");

  const std::vector<Row> data = Rows("DATOS");
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0].at("Cif"), "B12345678");
  const CompanyTally& tally = outcome.companies.at(0).tally;
  // No line was skipped, so the journal totals equal the source totals.
  EXPECT_EQ(tally.source(), tally.journal());
}

TEST_F(CciRunTest, JournalLinesAndTheErrorList) {
  // Three lines of entry 105 dated 15/03/2000, and one of entry 106 whose account is not a number.
  const RunOutcome outcome =
      Run({.chart = {{"43000001", "CLIENTE"}, {"70000000", "VENTAS"}},
           .journal = {{"43000001", {2000, 3, 15}, 105, "FACTURA", 116, 'D', 'F'},
                       {"70000000", {2000, 3, 15}, 105, "FACTURA", 100, 'H'},
                       {"70000000", {2000, 3, 15}, 105, "FACTURA", -16, 'D'},
                       {"X7000000", {2000, 3, 16}, 106, "MALA", 5, 'D'}}});
  ASSERT_TRUE(outcome.converted);
  const std::vector<Row> journal = Rows("EXTRA");
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0].at("Fecha"), "A00315");
  EXPECT_EQ(journal[0].at("Asiento"), "000105");
  EXPECT_EQ(journal[0].at("Importe"), "116");
  EXPECT_EQ(journal[1].at("Importe"), "-100");
  EXPECT_EQ(journal[2].at("DebeHaber"), "2");  // a negative debit is a credit
  EXPECT_EQ(journal[2].at("Importe"), "-16");

  // The account that is no number is listed and skipped, not a stop.
  std::ifstream list(data_ / "Error.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Asiento 000106  cuenta no num"), std::string::npos) << text;
  EXPECT_TRUE(outcome.to_review);
  // The run shows the user the path of the error list.
  EXPECT_TRUE(port_.Shown((data_ / "Error.txt").string()));
  const CompanyTally& tally = outcome.companies.at(0).tally;
  EXPECT_EQ(tally.skipped().at("cuenta no numérica").lines, 1);
  // Adding back what was skipped restores the source totals, so every dropped amount is accounted
  // for.
  TrialBalance converted = tally.journal();
  converted.Add(tally.skipped().at("cuenta no numérica").amounts);
  EXPECT_EQ(converted, tally.source());
}

TEST_F(CciRunTest, VatSlotsBooksAndRates) {
  // Four records with up to three base, rate and tax slots each; the last has year 1981 with month
  // and day 0.
  Run({.chart = {{"43000001", "CLIENTE"}},
       .vat = {{'1', {1999, 5, 2}, 7, 12, "43000001", {{100, 16, 16}, {0, 7, 0}, {200, 7.5, 15}}},
               {'2', {1999, 5, 3}, 8, 13, "41000001", {{50, 16, 8}}},
               {'3', {1999, 5, 4}, 9, 14, "41000001", {{50, 16, 8}}},
               {'1', {1981, 0, 0}, 9, 14, "41000001", {{50, 16, 8}}}}});
  const std::vector<Row> vat = Rows("IVA01");
  // vat[1] holds 7.5, which only the first record's third slot has, so that record's zero-base
  // middle slot gave no row; one more row comes from the other three records.
  ASSERT_EQ(vat.size(), 3u);
  EXPECT_EQ(vat[0].at("Libro"), "C");
  EXPECT_EQ(vat[0].at("CuentaIva"), "47700000");
  EXPECT_EQ(vat[0].at("Factura"), "7");
  EXPECT_EQ(vat[0].at("Asiento"), "000012");
  // Total is base plus tax: 100 + 16 = 116.
  EXPECT_EQ(vat[0].at("Total"), "116");
  EXPECT_EQ(vat[1].at("PorcIva"), "7.5");
  EXPECT_EQ(vat[1].at("CuotaIva"), "15");
  EXPECT_EQ(vat[2].at("Libro"), "T");
  EXPECT_EQ(vat[2].at("CuentaIva"), "47200000");
}

TEST_F(CciRunTest, CompanyNameAndAMissingChart) {
  // The header is named after the company data, falls back to Empresa CCI when that name is empty,
  // and a requested name overrides both.
  const struct {
    std::string data_name;
    std::string asked;
    std::string header;
  } cases[] = {{"Comercial CCI S.A.", "", "Comercial CCI S.A..QXt"},
               {"", "", "Empresa CCI.QXt"},
               {"Comercial CCI S.A.", "Otra", "Otra.QXt"}};
  for (const auto& c : cases) {
    // The source folder is cleared before each case, so every run starts from a freshly written
    // company.
    fs::remove_all(source_);
    Run({.name = c.data_name}, c.asked);
    EXPECT_TRUE(fs::exists(data_ / c.header)) << c.header;
  }
  fs::remove_all(source_);
  // With the source folder gone the chart can't be read, and the run stops with StopProgram.
  EXPECT_THROW(RunCci(ctx_, {source_, "001", "99", ""}), StopProgram);
}

}  // namespace
}  // namespace xfer::cci
