// `xfer tinfor`, run in-process on string streams.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_line.h"
#include "fixtures/scoped_settings.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_company.h"

namespace xfer::tinfor {
namespace {

namespace fs = std::filesystem;

class TinforCommandTest : public ::testing::Test {
 protected:
  // Company 010 has lines of 1997 and 1998, so a run makes two companies, coded 97 and 98 unless a
  // code is given; the 1998 one also has a VAT line.
  TinforCommandTest() {
    fs::create_directories(folder_.path() / "data");
    fixtures::WriteTinforCompany(
        folder_.path() / "tinfor", "010",
        {.accounts = {{"430000001", "Cliente"}, {"700000001", "Ventas"}},
         .lines = {{1997, 5, 2, "430000001", "    1", "Venta", 300, 0},
                   {1997, 5, 2, "700000001", "    1", "Venta", 0, 300},
                   {1998, 1, 7, "430000001", "    1", "Venta", 500, 0}},
         .vat = {{'2', 19980107, "430000001", "B1", "Cliente", "V-1", {{500, 16, 80}}}}});
  }

  // --quiet is always passed; tests add --yes to allow overwriting, plus the company or code
  // options.
  int Run(std::vector<std::string> extra) {
    std::vector<std::string> arguments = {"tinfor",
                                          "--source",
                                          (folder_.path() / "tinfor").string(),
                                          "--data",
                                          (folder_.path() / "data").string(),
                                          "--program",
                                          (fs::path(XFER_SOURCE_DIR) / "tabulon").string(),
                                          "--quiet"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunCommandLine(arguments, Console{out_, err_});
  }

  fixtures::TempFolder folder_;
  // settings_ is declared after folder_, so the temporary folder exists when its path is taken.
  fixtures::ScopedSettings settings_{folder_.path() / "settings.ini"};
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(TinforCommandTest, CodesAreKeyedByYearAndEveryCompanyIsSummarised) {
  // '98=05' gives the 1998 company code 05 while 1997 keeps 97. The 1998 company has 500 of debit
  // only, and credits print positive in the summary.
  ASSERT_EQ(Run({"--yes", "--code", "98=05"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("97  Empresa Tinfor 97: 2 cuentas, 2 apuntes, 0 líneas de IVA, "
                            "debe 300.00, haber 300.00"),
            std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find("05  Empresa Tinfor 98: 2 cuentas, 1 apuntes, 1 líneas de IVA, "
                            "debe 500.00, haber 0.00"),
            std::string::npos)
      << out_.str();
  EXPECT_TRUE(fs::exists(folder_.path() / "data" / "PLANC05.QXd"));
}

TEST_F(TinforCommandTest, AnotherCompanyNumberWithoutJournalStopsNamingTheJournal) {
  // Company 020 has no files, so the run stops with status 1 and names the journal it looked for,
  // 020asie.
  EXPECT_EQ(Run({"--yes", "--company", "020"}), 1);
  EXPECT_NE(err_.str().find("error: Empresa No existe: " +
                            (folder_.path() / "tinfor" / "020asie").string()),
            std::string::npos)
      << err_.str();
}

TEST_F(TinforCommandTest, ADeletedLineOfAnotherYearMakesNoCompany) {
  // The 1999 line is marked deleted, so only 2003 yields a company, coded 03, and no PLANC99
  // appears.
  fixtures::WriteTinforCompany(
      folder_.path() / "tinfor", "030",
      {.accounts = {{"430000001", "Cliente"}},
       .lines = {{1999, 3, 1, "430000001", "    1", "Borrada", 100, 0, false},
                 {2003, 1, 7, "430000001", "    1", "Venta", 500, 0}}});
  ASSERT_EQ(Run({"--yes", "--company", "030"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("03  Empresa Tinfor 03"), std::string::npos) << out_.str();
  EXPECT_EQ(out_.str().find("Empresa Tinfor 99"), std::string::npos) << out_.str();
  EXPECT_FALSE(fs::exists(folder_.path() / "data" / "PLANC99.QXd"));
}

TEST_F(TinforCommandTest, ExistingCompaniesAreNotOverwrittenWithoutYes) {
  ASSERT_EQ(Run({"--yes"}), 0);
  const auto before = fs::last_write_time(folder_.path() / "data" / "PLANC97.QXd");
  // Without --yes the existing companies are not overwritten: the status is 1 and PLANC97 keeps
  // its write time.
  EXPECT_EQ(Run({}), 1);
  EXPECT_EQ(fs::last_write_time(folder_.path() / "data" / "PLANC97.QXd"), before);
}

}  // namespace
}  // namespace xfer::tinfor
