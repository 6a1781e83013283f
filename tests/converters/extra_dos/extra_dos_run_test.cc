/*
 * Runs the extra-dos converter end to end through the command line on a company written by a
 * fixture, then reads back the header file and the PLANC, EXTRA, IVA01 and inmov tables it
 * produced. The fixture puts the source, data, program and --yes options in front of each call's
 * own arguments and clears the captured output first, so every Run sees only its own messages.
 * Tests that convert more than once clear the folders between cases. As the cases show, exit
 * status 0 means converted, 3 converted with something to review, 2 a missing or unknown company
 * and 1 a bad --code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/terminal_port.h"
#include "fixtures/extra_dos_company.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"
#include "store/codecs.h"

namespace xfer::extra_dos {
namespace {

namespace fs = std::filesystem;
using fixtures::ExtraDosBooks;
using fixtures::Row;

class ExtraDosRunTest : public ::testing::Test {
 protected:
  // folder_ is declared before source_ and data_, so it already exists when their paths are built
  // from it; only the data folder is created here, the source folder is left to the company
  // writer.
  ExtraDosRunTest() : source_(folder_.path() / "datos01"), data_(folder_.path() / "data") {
    fs::create_directories(data_);
  }

  // Taken by value so the fixed options can be inserted in front of the test's own without
  // touching the caller's vector.
  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"extra-dos", "--source", source_.string(), "--data",
                                         data_.string(), "--program", kProgram, "--yes"});
    // Both streams are emptied so checks on err_ after a second Run do not match text from an
    // earlier one.
    out_.str("");
    err_.str("");
    return RunCommandLine(arguments, Console{out_, err_, nullptr, false});
  }

  std::vector<Row> Rows(const std::string& code, const std::string& table) const {
    return fixtures::ReadRows(kProgram, data_, code, table);
  }

  // The bytes of the only company header of the data folder.
  std::string Header() const {
    // Picks the header by its .QXt extension and reads it through the temp folder with a path
    // relative to it; returns an empty string when the data folder holds no header.
    for (const auto& entry : fs::directory_iterator(data_)) {
      if (entry.path().extension() == ".QXt")
        return folder_.Read(fs::relative(entry.path(), folder_.path()).string());
    }
    return "";
  }

  // The same program folder is passed to the converter and to ReadRows, so rows are read back with
  // the table definitions they were written with.
  static constexpr const char* kProgram = XFER_SOURCE_DIR "/tabulon";
  fixtures::TempFolder folder_;
  fs::path source_;
  fs::path data_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// A company of every kind of record: chart codes of lengths 1, 2, 3, 4 and 8 with ones that are
// no code; journal lines of both marks, a zero line, an unknown mark; VAT records linked to a
// converted line, to the zero line, to nothing; an asset and an empty asset record.
ExtraDosBooks Books() {
  // The byte \xA4 in the name and titles comes back as \xF1 in the converted tables, as the checks
  // below expect.
  ExtraDosBooks books{.number = "07",
                      .name =
                          "Comercial Pe\xA4"
                          "a",
                      .year = "96"};
  // With the codes 4, 43, 430 and 4300 the chart gets levels 1 to 4, and the 8-digit codes get
  // level 0.
  books.accounts = {{"4", "Acreedores"},
                    {"43", "Clientes"},
                    {"430", "Clientes"},
                    {"4300", "Clientes"},
                    {"43000001",
                     "Cliente Pe\xA4"
                     "a"},
                    {"A300", "Letra"},
                    {"0000", "Ceros"},
                    {"", ""},
                    {"70000001", "Ventas"}};
  // Each line holds a DDMMYY date, an account, an entry number, a concept, a D/H mark and an
  // amount; the zero line uses the 6-digit account 430000.
  books.lines = {{"150396", "43000001", 12,
                  "Venta Pe\xA4"
                  "a",
                  'D', 120},
                 {"150396", "70000001", 12, "Venta", 'H', 120},
                 {"160396", "430000", 13, "Nada", 'D', 0},
                 {"170396", "70000001", 14, "Marca rara", 'X', 5}};
  // The last field is the 1-based number of the journal line a VAT record points to: 1, 3, 0 and
  // 99 here, for a converted line, the zero line, nothing and a line past the end.
  books.vat = {{"150396", 7, "F-1", "B12345678",
                "Cliente Pe\xA4"
                "a",
                100, 16, 16, 116, "200396", 1},
               {"160396", 8, "F-2", "", "Otro", 10, 16, 1.6, 11.6, "", 3},
               {"170396", 9, "F-3", "", "Suelto", 10, 7, 0.7, 10.7, "", 0},
               {"170396", 10, "F-4", "", "Lejos", 10, 7, 0.7, 10.7, "", 99}};
  // The date 01021995 is DDMMYYYY and comes back as 950201; the empty record {} must give no row.
  books.assets = {{"001",
                   "Furgoneta Pe\xA4"
                   "a",
                   "2818000001", "681", 18000, "01021995", 16},
                  {}};
  return books;
}

TEST_F(ExtraDosRunTest, ConvertsChartJournalVatAndAssets) {
  fixtures::WriteExtraDosCompany(source_, Books());
  // Status 3 rather than 0 because the line with mark X is reported, yet the rest is still
  // written.
  ASSERT_EQ(Run({"--company", "7"}), 3) << err_.str();  // the unknown mark is to review
  EXPECT_NE(err_.str().find("apunte sin marca D ni H"), std::string::npos) << err_.str();

  const std::string header = Header();
  ASSERT_EQ(header.size(), 182u);
  EXPECT_EQ(header.substr(0, 2), "07");      // the company's own number
  EXPECT_EQ(header.substr(25, 5), "1234 ");  // levels of the chart
  // The 6 comes from 430000 of the zero line, which is never converted, so the lengths are taken
  // from the source lines and not from the rows written.
  EXPECT_EQ(header.substr(30, 4), "68  ");   // account lengths of the journal: 6 and 8
  EXPECT_EQ(header.substr(89, 4), "0196");

  std::vector<std::string> chart;
  // Rows with a blank level are left out, so only codes that got a level are compared.
  for (const Row& row : Rows("07", "PLANC")) {
    if (row.at("Nivel") != "") chart.push_back(row.at("Cuenta") + "/" + row.at("Nivel"));
  }
  EXPECT_EQ(chart, (std::vector<std::string>{"4/1", "43/2", "430/3", "4300/4", "43000001/0",
                                             "70000001/0"}));
  EXPECT_EQ(fixtures::RowsWith(Rows("07", "PLANC"), "Cuenta", "43000001").front().at("Titulo"),
            "Cliente Pe\xF1"
            "a");

  const std::vector<Row> journal = Rows("07", "EXTRA");
  // Two rows only: the zero line and the line with mark X are not converted.
  ASSERT_EQ(journal.size(), 2u);
  // The DDMMYY date 150396 is reordered to YYMMDD: 96, 03, 15.
  EXPECT_EQ(journal[0].at("Fecha"), "960315");
  // The entry number 12 is zero-padded to six digits.
  EXPECT_EQ(journal[0].at("Asiento"), "000012");
  EXPECT_EQ(journal[0].at("Concepto"),
            "Venta Pe\xF1"
            "a");
  EXPECT_EQ(journal[0].at("DebeHaber"), "1");
  EXPECT_EQ(fixtures::Number(journal[0], "Importe"), 120);
  EXPECT_EQ(journal[1].at("DebeHaber"), "2");
  // A credit line is stored with DebeHaber 2 and a negative amount, so 120 becomes -120.
  EXPECT_EQ(fixtures::Number(journal[1], "Importe"), -120);
  EXPECT_EQ(journal[1].at("TipoApunte"), "1");

  const std::vector<Row> vat = Rows("07", "IVA01");
  ASSERT_EQ(vat.size(), 4u);
  // Linked to journal record 1; then to record 3, a zero line never converted, still the
  // source's; then to 0 and past the end: blank, not the previous record's.
  EXPECT_EQ(vat[0].at("Cuenta"), "43000001");
  EXPECT_EQ(vat[0].at("Asiento"), "000012");
  EXPECT_EQ(vat[1].at("Cuenta"), "430000");
  EXPECT_EQ(vat[1].at("Asiento"), "000013");
  EXPECT_EQ(vat[2].at("Cuenta"), "");
  EXPECT_EQ(vat[3].at("Asiento"), "");
  EXPECT_EQ(vat[0].at("Nombre"),
            "Cliente Pe\xF1"
            "a");
  EXPECT_EQ(vat[0].at("Fecha"), "960320");  // the second date
  EXPECT_EQ(vat[0].at("Fecha2"), "960315");
  EXPECT_EQ(vat[1].at("Fecha"), "960316");  // no second date: the first
  // The VAT record number 7 is zero-padded to ten digits.
  EXPECT_EQ(vat[0].at("Registro"), "0000000007");
  EXPECT_EQ(vat[0].at("Libro"), "S");
  EXPECT_EQ(fixtures::Number(vat[0], "Base"), 100);
  EXPECT_EQ(fixtures::Number(vat[0], "PorcIva"), 16);
  EXPECT_EQ(fixtures::Number(vat[0], "CuotaIva"), 16);
  EXPECT_EQ(fixtures::Number(vat[0], "Total"), 116);

  const std::vector<Row> assets = Rows("07", "inmov");
  // One row for two asset records: the empty one writes nothing.
  ASSERT_EQ(assets.size(), 1u);
  EXPECT_EQ(assets[0].at("Codigo"), "001");
  EXPECT_EQ(assets[0].at("Descripcion"),
            "Furgoneta Pe\xF1"
            "a");
  // Both dates come from the single source date 01021995.
  EXPECT_EQ(assets[0].at("Fecha1"), "950201");
  EXPECT_EQ(assets[0].at("Fecha2"), "950201");
  EXPECT_EQ(fixtures::Number(assets[0], "Valor"), 18000);
  EXPECT_EQ(fixtures::Number(assets[0], "Coeficiente"), 16);
}

// The header's level string lists the lengths of the shorter codes in order, and each code's level
// is its length's position there; the longest length gets level 0.
TEST_F(ExtraDosRunTest, LevelsFollowTheLengthsOfTheChartCodes) {
  const struct {
    std::vector<std::string> codes;
    std::string levels;  // header bytes 25-29
    std::vector<std::string> graded;
  } cases[] = {
      {{"43", "430", "430001"}, "23   ", {"43/1", "430/2", "430001/0"}},
      {{"4", "4300000001"}, "1    ", {"4/1", "4300000001/0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levels);
    // Each case starts from empty folders so Header and Rows see only this case's company.
    fs::remove_all(source_);
    fs::remove_all(data_);
    fs::create_directories(data_);
    ExtraDosBooks books{.number = "01", .name = "Niveles"};
    for (const std::string& code : c.codes) books.accounts.push_back({code, "Cuenta"});
    fixtures::WriteExtraDosCompany(source_, books);
    // Status 0: these books have no lines, so nothing is left to review.
    ASSERT_EQ(Run({"--company", "01"}), 0) << err_.str();
    EXPECT_EQ(Header().substr(25, 5), c.levels);
    std::vector<std::string> graded;
    for (const Row& row : Rows("01", "PLANC"))
      graded.push_back(row.at("Cuenta") + "/" + row.at("Nivel"));
    EXPECT_EQ(graded, c.graded);
  }
}

// Every case rewrites the same books into an emptied data folder, so whether a PLANC table exists
// depends only on that case's options.
TEST_F(ExtraDosRunTest, CompanyCodeAndYearFromTheOptionsOrTheCompanyFile) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string code;     // the company written, empty when none
    std::string message;  // in the error output
  } cases[] = {
      {{"--company", "07"}, 3, "07", ""},
      {{"--company", "07", "--code", "00", "--year", "02"},
       3,
       "99",
       "traspaso se hará al numero 99"},
      {{"--company", "08"}, 2, "", "--company 08: no such company"},
      {{}, 2, "", "choose the company to convert with --company NN"},
      {{"--company", "07", "--code", "1A"}, 1, "", "una o dos cifras"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "no company" : c.arguments.back());
    fs::remove_all(data_);
    fs::create_directories(data_);
    fixtures::WriteExtraDosCompany(source_, Books());
    EXPECT_EQ(Run(c.arguments), c.status) << err_.str();
    // An empty expected message matches any output, so the first case checks only status and
    // table.
    EXPECT_NE((out_.str() + err_.str()).find(c.message), std::string::npos) << err_.str();
    // The table file name carries the code written, for example PLANC99.QXd in the second case.
    EXPECT_EQ(fs::exists(data_ / ("PLANC" + c.code + ".QXd")), !c.code.empty());
  }
}

}  // namespace
}  // namespace xfer::extra_dos
