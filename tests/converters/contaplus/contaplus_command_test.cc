/*
 * Runs the contaplus command against a ContaPlus folder built by the fixture. Company 01 keeps its
 * tables flat in the source folder with the suffix 01. Company 02 keeps unsuffixed tables in an
 * EMP02 subfolder. Run puts the source, data, program and --yes options first and clears both
 * streams. The tests check the summary lines of converted companies, exit status 3 with a warning
 * when something needs review, the --version7 option, and that bad codes or a broken source end
 * with status 1 or 2 and leave the data folder empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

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
    // An empty suffix writes the tables without a company number, inside EMP02.
    fixtures::WriteContaPlusChart(source_ / "EMP02", "", {{"57", "Tesoreria"}},
                                  {{"5720000001", "Caja"}});
    fixtures::ContaPlusJournal(source_ / "EMP02", "")
        .Add({.asien = 1, .fecha = "20050103", .subcta = "5720000001", .haber = 4});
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
  // Two accounts means the group 57 plus its one subaccount; the one journal line is the line
  // added above.
  EXPECT_NE(out_.str().find("01  Plana: 2 cuentas, 1 apuntes"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("02  Anidada: 2 cuentas, 1 apuntes"), std::string::npos);
  EXPECT_TRUE(fs::exists(data_ / "Plana.QXt"));
  EXPECT_TRUE(fs::exists(data_ / "Anidada.QXt"));
}

TEST_F(ContaPlusCommandTest, AConversionWithSomethingToReviewEndsWithStatus3AndAWarning) {
  const struct {
    std::string name;
    std::function<void()> damage;
    std::string message;
  } cases[] = {
      {"a row without amounts",
       [&] {
         // The second line has neither debe nor haber, so it is omitted and reported.
         fixtures::ContaPlusJournal(source_, "01")
             .Add({.asien = 1, .fecha = "20050102", .subcta = "57200001", .debe = 10})
             .Add({.asien = 2, .fecha = "20050102", .subcta = "57200001"});
       },
       "1 registros omitidos: apuntes sin importe"},
      {"a missing journal", [&] { fs::remove(source_ / "DIARIO01.DBF"); },
       "DIARIO01.DBF: no existe"},
      {"a journal cut short",
       [&] {
         const fs::path diario = source_ / "DIARIO01.DBF";
         // Removing two bytes from the end leaves the header announcing one record that the file
         // no longer holds.
         fs::resize_file(diario, fs::file_size(diario) - 2);
       },
       "la cabecera anuncia 1 registros y el fichero guarda 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data_);
    fs::create_directories(data_);
    // The journal is rewritten with one valid line before each damage, which undoes the previous
    // case's change.
    fixtures::ContaPlusJournal(source_, "01")
        .Add({.asien = 1, .fecha = "20050102", .subcta = "57200001", .debe = 10});
    c.damage();
    EXPECT_EQ(Run({"--company", "01"}), 3) << err_.str();
    // Every case expects the generic warning prefix followed by its own reason.
    EXPECT_NE(err_.str().find("warning:"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  }
}

TEST_F(ContaPlusCommandTest, Version7BoxStillFindsAFlatCompany) {
  EXPECT_EQ(Run({"--company", "01", "--version7"}), 0) << err_.str();
  // --version7 still finds the flat company 01 and writes its tables, such as PLANC01.QXd.
  EXPECT_TRUE(fs::exists(data_ / "PLANC01.QXd"));
}

TEST_F(ContaPlusCommandTest, CompaniesNotNamedRightOrASourceWithoutThemConvertNothing) {
  const struct {
    std::string name;
    // break_source may be empty. When set, it receives the live source folder, which the loop
    // later restores from a copy.
    std::function<void(const fs::path& source)> break_source;
    std::vector<std::string> arguments;
    // Bad or missing --company values end with 2; an unreadable source folder or EMPRESA.DBF ends
    // with 1.
    int status;
    std::string message;
  } cases[] = {
      {"unknown code",
       {},
       {"--company", "07"},
       2,
       "--company 07: no such company in " + (source_ / "EMPRESA.DBF").string() +
           ", whose companies are:\n  01  Plana\n  02  Anidada"},
      {"not a code", {}, {"--company", "../x"}, 2, "--company ../x: not a company code"},
      {"three digits", {}, {"--company", "001"}, 2, "--company 001: not a company code"},
      {"no code",
       {},
       {},
       2,
       "choose the companies to convert with --company CODE (repeatable); the companies of " +
           (source_ / "EMPRESA.DBF").string() + ":\n  01  Plana\n  02  Anidada"},
      {"no source folder",
       [](const fs::path& source) { fs::remove_all(source); },
       {"--company", "01"},
       1,
       "error: No existe la carpeta ContaPlus " + source_.string()},
      {"no EMPRESA.DBF",
       [](const fs::path& source) { fs::remove(source / "EMPRESA.DBF"); },
       {"--company", "01"},
       1,
       "error: NO HAY EMPRESAS: " + (source_ / "EMPRESA.DBF").string() + ": no existe"},
      {"damaged EMPRESA.DBF",
       [](const fs::path& source) { fs::resize_file(source / "EMPRESA.DBF", 10); },
       {"--company", "01"},
       1,
       "error: DIRECTORIO NO VALIDO: " + (source_ / "EMPRESA.DBF").string() + ": "},
  };
  for (const auto& [name, break_source, arguments, status, message] : cases) {
    SCOPED_TRACE(name);
    const fs::path copy = folder_.path() / "copy";
    fs::remove_all(copy);
    // The source is copied aside before it is broken, so the next case starts from the complete
    // folder.
    fs::copy(source_, copy, fs::copy_options::recursive);
    if (break_source) break_source(source_);
    EXPECT_EQ(Run(arguments), status);
    EXPECT_NE(err_.str().find(message), std::string::npos) << err_.str();
    // Whichever check failed, nothing may have been written to the data folder.
    EXPECT_TRUE(fs::is_empty(data_));
    fs::remove_all(source_);
    fs::rename(copy, source_);
  }
}

}  // namespace
}  // namespace xfer::contaplus
