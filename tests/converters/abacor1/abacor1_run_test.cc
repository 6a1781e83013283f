// The Abacor 1.xx converter end to end, through the command line and through its run.
#include "converters/abacor1/abacor1_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "converters/abacor1/entry_models.h"
#include "fixtures/abacor1_company.h"
#include "fixtures/scoped_settings.h"
#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/codecs.h"
#include "store/table_dictionary.h"

namespace xfer::abacor1 {
namespace {

namespace fs = std::filesystem;
using fixtures::AbacorRow;

// Each test gets an Abacor program folder holding table definitions, a DATOS source folder inside
// it, and an empty target data_ folder. All these paths are derived from folder_, which is why
// folder_ is declared first.
class Abacor1RunTest : public ::testing::Test {
 protected:
  Abacor1RunTest() {
    fs::create_directories(data_);
    fixtures::WriteAbacorDefinitions(program_, definitions_);
    // company_ is only filled in here and is not written until WriteCompany, so a test may change
    // it first. The second PLANC record has an empty first field and the last EXTRA line has no
    // date; both are skipped, which gives the two omitted records counted below.
    company_.tables = {
        {"PLANC",
         {{{1, "430000001"}, {2, "Cliente"}, {3, "0"}, {12, "5"}},
          {{1, ""}, {2, "registro borrado"}}}},
        {"EXTRA",
         {{{1, "970502"},
           {2, "430000001"},
           {3, "000001"},
           {4, "Venta"},
           {5, "1"},
           {6, "116"},
           {8, "1"}},
          {{1, "970502"},
           {2, "700000001"},
           {3, "000001"},
           {4, "Venta"},
           {5, "2"},
           {6, "-116"},
           {8, "1"}},
          {{1, "A30104"}, {2, "430000001"}, {3, "000002"}, {5, "1"}, {6, "5"}},
          {{1, "A30104"}, {2, "700000001"}, {3, "000002"}, {5, "2"}, {6, "-5"}, {8, "A"}},
          {{2, "430000001"}, {5, "1"}, {6, "7"}}}},
        {"IVA01",
         {{{1, "430000001"},
           {5, "V-1"},
           {6, "100"},
           {10, "R"},
           {11, "970502"},
           {13, "16"},
           {15, "116"}}}},
        {"DATOS", {{{1, "430000001"}, {2, "Cliente"}, {5, "28001"}, {6, "MADRID"}}}}};
  }

  void WriteCompany() { fixtures::WriteAbacorCompany(source_, definitions_, company_); }

  // Puts the converter name and the fixed folder flags in front, so each test passes only its own
  // flags. It also clears both streams, so err_ holds only this run's messages.
  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"abacor1", "--abacor-program", program_.string(),
                                         "--source", source_.string(), "--data", data_.string(),
                                         "--program", XFER_SOURCE_DIR "/tabulon", "--yes"});
    out_.str("");
    err_.str("");
    return RunCommandLine(arguments, Console{out_, err_, nullptr, false});
  }

  // Field `logical` of every record of `table` of company `code`, as ReadRecord sets it.
  std::vector<std::string> Column(std::string_view table, std::string_view code, int logical) {
    // Opens the converted table in slot 1 of a fresh context on data_, reads records 1 to
    // RecordCount in order, and closes the tables before returning.
    fixtures::ScriptedPort port;
    StoreContext context(port);
    context.data_folder = data_;
    context.program_folder = XFER_SOURCE_DIR "/tabulon";
    context.company_code = std::string(code);
    OpenTable(context, 1, table, false);
    std::vector<std::string> values;
    for (std::int64_t n = 1; n <= RecordCount(context, 1); ++n) {
      ReadRecord(context, 1, n);
      values.push_back(Slot(context, 1).Logical(logical).value);
    }
    CloseTables(context);
    return values;
  }

  fixtures::TempFolder folder_;
  // The --models test writes settings.ini here, and the run reads Modelo_Dir from it.
  fixtures::ScopedSettings settings_{folder_.path() / "settings.ini"};
  fs::path program_ = folder_.path() / "abacor";
  fs::path source_ = program_ / "DATOS";
  fs::path data_ = folder_.path() / "tabulon";
  fixtures::AbacorDefinitions definitions_ = fixtures::SampleAbacorDefinitions();
  fixtures::AbacorCompanyData company_{.code = "01", .name = "EMPRESA ABACOR", .tables = {}};
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(Abacor1RunTest, CopiesTheCompanyUnderTheFirstFreeCode) {
  WriteCompany();
  // Files under codes 01 and 02 in the target, whatever their extension, make the copy go to code
  // 03.
  folder_.Write("tabulon/PLANC01.QXd", "");
  folder_.Write("tabulon/EXTRA02.QXC", "");
  // Status 3 is expected here, where two records were skipped.
  EXPECT_EQ(Run({"--company", "01"}), 3) << err_.str();
  EXPECT_NE(err_.str().find("2 registros omitidos: registro con el primer campo vacío"),
            std::string::npos)
      << err_.str();

  const std::string header = folder_.Read("tabulon/01EMPRESA ABACOR.QXt");
  // The header file is named by code and company name; its first 25 bytes hold the new code padded
  // with spaces.
  ASSERT_EQ(header.size(), 182u);
  EXPECT_EQ(header.substr(0, 34), "03" + std::string(23, ' ') + "234  0010");

  // Text fields come back padded to their target width: the account to 15 characters, and the
  // postal code below to 10.
  EXPECT_EQ(Column("PLANC", "03", 1), std::vector<std::string>{"430000001      "});
  EXPECT_EQ(Column("PLANC", "03", 12), std::vector<std::string>{"5"});
  // The line without a date is skipped; one of 2003 is kept; every line becomes ordinary.
  EXPECT_EQ(Column("EXTRA", "03", 1),
            (std::vector<std::string>{"970502", "970502", "A30104", "A30104"}));
  EXPECT_EQ(Column("EXTRA", "03", 8), (std::vector<std::string>{"1 ", "1 ", "1 ", "1 "}));
  EXPECT_EQ(Column("EXTRA", "03", 6), (std::vector<std::string>{"116", "-116", "5", "-5"}));
  EXPECT_EQ(Column("EXTRA", "03", 14), std::vector<std::string>(4, "   "));
  // The VAT amount of 16 is worked out from base 100 and total 116. The second date, absent in the
  // source, takes the invoice date 970502.
  EXPECT_EQ(Column("IVA01", "03", 17), std::vector<std::string>{"16"});
  EXPECT_EQ(Column("IVA01", "03", 13), std::vector<std::string>{"16"});
  EXPECT_EQ(Column("IVA01", "03", 21), std::vector<std::string>{"970502"});
  EXPECT_EQ(Column("DATOS", "03", 5), std::vector<std::string>{"28001     "});
  EXPECT_FALSE(fs::exists(data_ / "EFECT03.QXd") && fs::file_size(data_ / "EFECT03.QXd") > 0);
}

TEST_F(Abacor1RunTest, TheSourceTotalsOfTheJournalAreThoseWrittenButForTheLinesSkipped) {
  WriteCompany();
  fixtures::ScriptedPort port;
  port.choices = {0};
  StoreContext context(port);
  context.data_folder = data_;
  context.program_folder = XFER_SOURCE_DIR "/tabulon";
  FormValues values;
  values.Set("variant", "1.5x");
  values.Set("program", program_.string());
  values.Set("source", source_.string());
  const RunOutcome outcome = RunAbacor1(context, values);
  ASSERT_EQ(outcome.companies.size(), 1u);
  const CompanyTally& tally = outcome.companies[0].tally;
  ASSERT_TRUE(tally.totals_written());
  // All five EXTRA lines count as source lines, including the one without a date.
  EXPECT_EQ(tally.source_lines(), 5);
  // Amounts are in cents: 116, 5 and the skipped line's 7 make up the debit total, and 116 and 5
  // make up the credit total.
  EXPECT_EQ(tally.source().debit_total(), 116'00 + 5'00 + 7'00);
  EXPECT_EQ(tally.source().credit_total(), 116'00 + 5'00);
  EXPECT_EQ(tally.journal().debit_total() +
                tally.skipped().at("registro con el primer campo vacío").amounts.debit_total(),
            tally.source().debit_total());
  EXPECT_EQ(tally.journal().credit_total(), tally.source().credit_total());
  // The opening line of the source is booked in its month once copied as an ordinary line.
  EXPECT_EQ(tally.source().credit[0], 5'00);
  // The 5'00 of the opening line moves from index 0 of the source credit to index 1 of the journal
  // credit.
  EXPECT_EQ(tally.journal().credit[1], 5'00);
  // Four lines are written: the five from the source less the one without a date.
  EXPECT_EQ(tally.written().at("EXTRA"), 4);
}

TEST_F(Abacor1RunTest, ListsOnlyHeaderFilesOfSevenCharacters) {
  WriteCompany();
  // TOTAL2 has six characters and TOTAL03.BAK more than seven, so neither is listed.
  folder_.Write("abacor/DATOS/TOTAL2", "2 OTRA");
  folder_.Write("abacor/DATOS/TOTAL03.BAK", "03COPIA");
  EXPECT_EQ(CompanyRows(source_), std::vector<std::string>{"01 01EMPRESA ABACOR         "});
}

// The cases share one fixture and run in order. Each setup stays in force for the later cases, so
// "no free code" still holds when the definitions are removed.
TEST_F(Abacor1RunTest, WhatStopsOrConvertsNothingSaysWhy) {
  WriteCompany();
  const struct {
    const char* what;
    std::function<void()> setup;
    std::vector<std::string> arguments;
    int status;
    std::string message;
  } cases[] = {
      {"no company chosen", [] {}, {}, 1, "No hay empresas para convertir"},
      {"a company not in the folder", [] {}, {"--company", "07"}, 2, "no TOTAL07"},
      {"no free code",
       [&] {
         // Fills codes 01 to 99 with zero-padded names; for example, n = 7 writes EFECT07.QXd.
         for (int n = 1; n <= 99; ++n) {
           folder_.Write(
               "tabulon/EFECT" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".QXd", "");
         }
       },
       {"--company", "01"},
       1,
       "Directorio Destino no tiene espacio para mas empresas"},
      {"no Abacor definitions",
       [&] { fs::remove_all(program_ / "EXTRA.TBL"); },
       {"--company", "01"},
       1,
       "EXTRA.TBL"},
      {"no definitions at all",
       [&] {
         // fs::remove returns false without throwing when a file is missing, so EXTRA.TBL, removed
         // by the previous case, does not stop the loop.
         for (const char* table : {"PLANC", "EXTRA", "IVA01", "EFECT", "DATOS"}) {
           fs::remove(program_ / (std::string(table) + ".TBL"));
         }
       },
       {"--company", "01"},
       1,
       "Abacor No se ha encontrado... Comprobar Directorio de Programa"},
  };
  // Only a company missing from the folder is a usage error, with status 2; the other stops give
  // status 1.
  for (const auto& c : cases) {
    c.setup();
    EXPECT_EQ(Run(c.arguments), c.status) << c.what << "\n" << err_.str();
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << c.what << "\n" << err_.str();
  }
  EXPECT_FALSE(fs::exists(data_ / "PLANC01.QXd")) << "a stopped run leaves no company";
}

TEST_F(Abacor1RunTest, ModelsAreCopiedUnderDistinctNamesIntoANewFolderEachTime) {
  const fs::path models = folder_.path() / "modelos";
  // The settings give the Abacor folder and Modelo_Dir, where the models are copied.
  folder_.Write("settings.ini",
                "[Abacor]\nDIRECTORY=" + program_.string() +
                    "\n[SOFTWARE\\RMX\\Tabulon\\Modelos\\]\nModelo_Dir=" + models.string() + "\n");
  // Each model is named by its first line: a repeated name gets ~1 added, an empty first line
  // becomes ~1 alone, and '/' becomes a space.
  folder_.Write("abacor/Modelo/a.mod", "Cobro\r\nlinea\r\n");
  folder_.Write("abacor/Modelo/b.mod", "Cobro\r\notra\r\n");
  folder_.Write("abacor/Modelo/c.mod", "\r\nsin titulo\r\n");
  folder_.Write("abacor/Modelo/d.mod", "Pago/Caja\n");
  const std::vector<std::string> arguments = {"abacor1", "--models"};
  EXPECT_EQ(RunCommandLine(arguments, Console{out_, err_, nullptr, false}), 0) << err_.str();
  EXPECT_EQ(folder_.Read("modelos/Modelo 1.5/Cobro.QXm"), "Cobro\r\nlinea\r\n");
  EXPECT_EQ(folder_.Read("modelos/Modelo 1.5/Cobro~1.QXm"), "Cobro\r\notra\r\n");
  EXPECT_EQ(folder_.Read("modelos/Modelo 1.5/~1.QXm"), "\r\nsin titulo\r\n");
  EXPECT_EQ(folder_.Read("modelos/Modelo 1.5/Pago Caja.QXm"), "Pago/Caja\n");
  // A second run copies into "Modelo 1.5~1" instead of the first run's folder.
  EXPECT_EQ(RunCommandLine(arguments, Console{out_, err_, nullptr, false}), 0) << err_.str();
  EXPECT_TRUE(fs::exists(models / "Modelo 1.5~1" / "Cobro.QXm"));

  // Without Modelo_Dir in the settings, the run fails with status 1.
  folder_.Write("settings.ini", "[Abacor]\nDIRECTORY=" + program_.string() + "\n");
  EXPECT_EQ(RunCommandLine(arguments, Console{out_, err_, nullptr, false}), 1);
  EXPECT_NE(err_.str().find("No se han encontrado Modelo_Dir"), std::string::npos) << err_.str();
}

}  // namespace
}  // namespace xfer::abacor1
