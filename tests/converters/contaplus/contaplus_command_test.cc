#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_line.h"
#include "cli/terminal_port.h"
#include "fixtures/contaplus_folder.h"
#include "fixtures/temp_folder.h"

namespace xfer::contaplus {
namespace {

namespace fs = std::filesystem;
using fixtures::TempFolder;

class ContaPlusCommandTest : public ::testing::Test {
 protected:
  ContaPlusCommandTest() {
    source_ = folder_.path() / "cp";
    data_ = folder_.path() / "data";
    fs::create_directories(data_);
    fixtures::WriteContaPlusCompanies(source_, {{"01", "Plana"}, {"02", "Anidada"}});
    fixtures::WriteContaPlusChart(source_, "01", {{"57", "Tesoreria"}}, {{"57200001", "Banco"}});
    fixtures::ContaPlusJournal(source_, "01")
        .Add({.asien = 1, .fecha = "20050102", .subcta = "57200001", .debe = 10});
    fixtures::WriteContaPlusChart(source_ / "EMP02", "", {{"57", "Tesoreria"}},
                                  {{"5720000001", "Caja"}});
  }

  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     {"contaplus", "--source", source_.string(), "--data", data_.string(),
                      "--program", XFER_SOURCE_DIR "/tabulon", "--yes"});
    out_.str("");
    err_.str("");
    return RunCommandLine(arguments, Console{out_, err_, nullptr, false});
  }

  TempFolder folder_;
  fs::path source_;
  fs::path data_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(ContaPlusCommandTest, ConvertsTheCompaniesNamed) {
  EXPECT_EQ(Run({"--company", "02", "--company", "01"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("01  Plana: 2 cuentas, 1 apuntes"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("02  Anidada: 2 cuentas, 0 apuntes"), std::string::npos);
  EXPECT_TRUE(fs::exists(data_ / "Plana.QXt"));
  EXPECT_TRUE(fs::exists(data_ / "Anidada.QXt"));
}

TEST_F(ContaPlusCommandTest, Version7BoxStillFindsAFlatCompany) {
  EXPECT_EQ(Run({"--company", "01", "--version7"}), 0) << err_.str();
  EXPECT_TRUE(fs::exists(data_ / "PLANC01.QXd"));
}

TEST_F(ContaPlusCommandTest, UnknownCompanyOrNoneIsNoSuccess) {
  EXPECT_EQ(Run({"--company", "07"}), 2);
  EXPECT_NE(err_.str().find("companies: 01 02"), std::string::npos) << err_.str();
  EXPECT_EQ(Run({}), 1);
  EXPECT_NE(err_.str().find("Elegir empresas a convertir"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(data_ / "Plana.QXt"));
}

}  // namespace
}  // namespace xfer::contaplus
