/*
 * Exercises how a company's files are named, found and replaced in the data folder. A company's
 * tables are matched by a seven-character stem ending in its two-digit code, in any case. Its
 * header file is matched by the code stored inside it, not by its name. FreeCompanyCode,
 * ConfirmOverwrite and CreateCompany build on that, while HeaderBase and FreeHeaderName choose
 * header file names. Each test uses a temp data folder and a scripted port that records messages
 * and supplies queued answers.
 */
#include "store/company.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/header_record.h"
#include "store/stop_program.h"

namespace xfer {
namespace {

namespace fs = std::filesystem;

// A header record of `code` followed by `name`, as a header file holds it.
std::string HeaderOf(std::string_view code, std::string_view name = "") {
  // The record starts as NUL bytes of the header size; the HeaderRecord view writes its fields
  // into this string, which is then returned.
  std::string bytes(kHeaderSize, '\0');
  HeaderRecord header(bytes);
  header.SetText(HeaderField::kCode, code);
  header.SetText(HeaderField::kName, name);
  return bytes;
}

class CompanyTest : public ::testing::Test {
 protected:
  // folder and port are declared before context, so both exist when context is built from port and
  // given its data folder.
  CompanyTest() : context(port) { context.data_folder = folder.path(); }

  fixtures::TempFolder folder;
  fixtures::ScriptedPort port;
  StoreContext context;
};

TEST_F(CompanyTest, FreeCompanyCodeSkipsCodesWithFilesOfAnyCase) {
  folder.Write("PLANC01.QXd", "");
  folder.Write("extra01.qxc", "");
  folder.Write("DATOS02", "");       // no extension still belongs to 02
  folder.Write("IVA03.QXd", "");     // four characters before the code: not 03
  folder.Write("PLANC04X.QXd", "");  // eight characters: not 04
  // 01 and 02 are taken by files of any case, with or without an extension. IVA03 and PLANC04X do
  // not fit the stem length, so 03 is the first free code.
  EXPECT_EQ(FreeCompanyCode(context), "03");
  // Given "03" as its last argument, the call passes over that code as well and answers 04.
  EXPECT_EQ(FreeCompanyCode(context, {}, "03"), "04");
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(CompanyTest, FreeCompanyCodeWhenAllAreTakenTellsAndGivesNothing) {
  for (int n = 1; n <= 99; ++n)
    folder.Write("PLANC" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".QXd", "");
  // With 01 to 99 all taken there is nothing to give: the result is empty and one information
  // message is shown.
  EXPECT_EQ(FreeCompanyCode(context), "");
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].icon, Icon::kInformation);
}

TEST_F(CompanyTest, ConfirmOverwriteOfAFreeCodeAsksNothing) {
  folder.Write("PLANC01.QXd", "");
  context.company_code = "03";
  // Code 03 has no files, so there is nothing to overwrite and nothing to ask.
  EXPECT_TRUE(ConfirmOverwrite(context));
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(CompanyTest, ConfirmOverwriteDeclinedDeletesNothing) {
  folder.Write("PLANC01.QXd", "");
  folder.Write("Uno.QXt", HeaderOf("01"));
  context.company_code = "01";
  // The queued Cancel answers the single OK/Cancel question, after which the header of code 01
  // must still exist.
  port.answers = {Answer::kCancel};
  EXPECT_FALSE(ConfirmOverwrite(context));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "La empresa 01 ya existe  y se sobrescribirá");
  EXPECT_EQ(port.messages[0].buttons, Buttons::kOkCancel);
  EXPECT_TRUE(fs::exists(folder.path() / "Uno.QXt"));
}

TEST_F(CompanyTest, ConfirmOverwriteAcceptedRemovesTheWholeOldCompanyAndNothingElse) {
  // Every table of the code goes, whichever converter wrote it, so that no table of the old
  // company (its fixed assets, its locations) shows through the new one.
  const std::vector<std::string> old_company = {"Uno.QXt",     "Otro nombre.qxt", "PLANC01.QXd",
                                                "PLANC01.QXC", "extra01.qxd",     "inmov01.QXd",
                                                "inmov01.QXC", "EFECT01.QXd",     "UBICA01.QXG"};
  const std::vector<std::string> others = {"Dos.QXt",  "PLANC02.QXd",  "UBICA02.QXG",
                                           "Nota.txt", "PLANC011.QXd", "PLANC01.bak"};
  // Every file carries a header with its code, and headers are matched by that content. Otro
  // nombre.qxt goes because it says 01, while Dos.QXt says 02. PLANC011 and the .bak file fit no
  // table name of code 01 and stay.
  for (const std::string& name : old_company) folder.Write(name, HeaderOf("01"));
  for (const std::string& name : others) folder.Write(name, HeaderOf("02"));
  context.company_code = "01";
  port.answers = {Answer::kOk};
  EXPECT_TRUE(ConfirmOverwrite(context));
  for (const std::string& name : old_company)
    EXPECT_FALSE(fs::exists(folder.path() / name)) << name;
  for (const std::string& name : others) EXPECT_TRUE(fs::exists(folder.path() / name)) << name;
}

TEST_F(CompanyTest, ConfirmOverwriteOfAMissingFolderAnswersNo) {
  // With a data folder that does not exist, no overwrite can be confirmed, and one message says
  // so.
  context.data_folder = folder.path() / "no-such-folder";
  EXPECT_FALSE(ConfirmOverwrite(context));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Directorio destino no existe");
}

TEST_F(CompanyTest, AHeaderNameTooLongForAFileNameIsCutOnALetter) {
  const std::string accented(254, '\xF1');  // "ñ" in Windows-1252, two bytes in a file name
  // HeaderBase turns the Windows-1252 name into a UTF-8 file name, two bytes per ñ. It then
  // shortens the name so a counter suffix and extension still fit in 255 bytes.
  const fs::path base = HeaderBase(context, accented);
  const std::string stem = base.filename().string();
  EXPECT_LE(stem.size() + std::string("~99.QXt").size(), 255u);
  EXPECT_EQ(stem.size() % 2, 0u);  // never half a letter
  EXPECT_EQ(stem.substr(0, 4), "\xC3\xB1\xC3\xB1");
  // The header can be made under that name.
  context.company_code = "01";
  // Actually creating the file shows the shortened name is accepted by the file system.
  const fs::path header = FreeHeaderName(context, base);
  std::ofstream(header) << HeaderOf("01");
  EXPECT_TRUE(fs::exists(header));
}

TEST_F(CompanyTest, FreeHeaderNameKeepsTheCodesOwnHeaderAndNeverTakesAnother) {
  // Each existing header holds a different code, so each code must land on its own file, and code
  // 03 on the next unused counter.
  folder.Write("Empresa.QXt", HeaderOf("01", "Primera"));
  folder.Write("Empresa~1.QXt", HeaderOf("02", "Segunda"));
  const fs::path base = folder.path() / "Empresa";
  struct Case {
    std::string code;
    std::string file;
  };
  for (const Case& c :
       {Case{"01", "Empresa.QXt"}, Case{"02", "Empresa~1.QXt"}, Case{"03", "Empresa~2.QXt"}}) {
    context.company_code = c.code;
    // The buffer gets a blank code before each call, to see whether FreeHeaderName replaced it
    // with a header from disk.
    context.header = HeaderOf("", "mine");
    EXPECT_EQ(FreeHeaderName(context, base), folder.path() / c.file) << c.code;
    // The buffer holds the code's own header, or stays ours for a new file.
    EXPECT_EQ(HeaderRecord(context.header).Text(HeaderField::kCode),
              c.code == "03" ? "  " : c.code);
  }
}

TEST_F(CompanyTest, FreeHeaderNameCounterGoesOnWhenTheProgramDoesNotResetIt) {
  folder.Write("Empresa.QXt", HeaderOf("01"));
  folder.Write("Empresa~1.QXt", HeaderOf("02"));
  const fs::path base = folder.path() / "Empresa";
  context.company_code = "03";
  // By default the counter restarts on each call, so with ~2 never written the same name comes
  // back.
  EXPECT_EQ(FreeHeaderName(context, base), folder.path() / "Empresa~2.QXt");
  EXPECT_EQ(FreeHeaderName(context, base), folder.path() / "Empresa~2.QXt");

  // With header_counter_not_reset the counter carries over between calls, so the second call skips
  // ~2 even though nothing was written there.
  StoreContext carried(port, ProgramProfile{.header_counter_not_reset = true});
  carried.data_folder = folder.path();
  carried.company_code = "03";
  EXPECT_EQ(FreeHeaderName(carried, base), folder.path() / "Empresa~2.QXt");
  EXPECT_EQ(FreeHeaderName(carried, base), folder.path() / "Empresa~3.QXt");
}

TEST(CleanFileName, BlanksForbiddenCharactersAndTrims) {
  // Quotes, slashes, asterisks, angle brackets, bars, question marks and backslashes each become a
  // space, then the ends are trimmed. So A/B framed by quotes plus a star gives A B, while colons
  // and dots are left alone.
  EXPECT_EQ(CleanFileName("\"A/B\"*"), "A B");
  EXPECT_EQ(CleanFileName("  Año <1> | x?y\\z  "), "Año  1    x y z");
  EXPECT_EQ(CleanFileName("*?"), "");
  EXPECT_EQ(CleanFileName("C:a.b"), "C:a.b");
}

TEST_F(CompanyTest, CreateCompanyWritesTheDefaultsAndKeepsTheRest) {
  folder.Write("PLANC01.QXd", "");
  context.company_code = "00";
  // Filling the buffer with k marks every byte CreateCompany leaves alone, so the substring checks
  // below tell written fields from untouched ones at fixed offsets.
  context.header.assign(kHeaderSize, 'k');
  HeaderRecord(context.header).SetFiscalYear(2003);
  OpenHeaderChannel(context, folder.path() / "Nueva.QXt");
  // Code 00 asks for a free code, and with 01 taken it becomes 02. Afterwards the file must equal
  // the context's header byte for byte.
  CreateCompany(context, "Nueva");
  EXPECT_EQ(context.company_code, "02");
  const std::string file = folder.Read("Nueva.QXt");
  ASSERT_EQ(file.size(), kHeaderSize);
  EXPECT_EQ(file, context.header);
  EXPECT_EQ(file.substr(0, 2), "02");
  EXPECT_EQ(file.substr(2, 23), std::string(23, 'k'));
  EXPECT_EQ(file.substr(25, 9), "234  0010");
  EXPECT_EQ(file.substr(41, 40), std::string(40, '\0'));
  EXPECT_EQ(file.substr(81, 12), "0kkk6615kk03");
  EXPECT_EQ(file.substr(93, 12), "k0        00");
  EXPECT_EQ(file.substr(126, 6), "000001");
  EXPECT_EQ(file.substr(176, 4), "kkkk");
}

TEST_F(CompanyTest, CreateCompanyKeepsANonZeroCodeAndClearsLong176WhenTheProgramDoes) {
  StoreContext cleared(port, ProgramProfile{.clear_header_176 = true});
  cleared.data_folder = folder.path();
  cleared.company_code = "07";
  cleared.header.assign(kHeaderSize, 'k');
  OpenHeaderChannel(cleared, folder.path() / "Siete.QXt");
  // A code other than 00 is kept. This profile also zeroes the four bytes at offset 176, which the
  // default profile leaves as k.
  CreateCompany(cleared);
  EXPECT_EQ(cleared.company_code, "07");
  EXPECT_EQ(folder.Read("Siete.QXt").substr(176, 4), std::string(4, '\0'));
}

TEST_F(CompanyTest, CreateCompanyWithoutAFreeCodeStopsBeforeWriting) {
  for (int n = 1; n <= 99; ++n)
    folder.Write("PLANC" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".QXd", "");
  context.company_code = "00";
  OpenHeaderChannel(context, folder.path() / "Llena.QXt");
  // With no free code CreateCompany throws StopProgram. The header file opened beforehand stays
  // empty and the code is not changed.
  EXPECT_THROW(CreateCompany(context), StopProgram);
  EXPECT_EQ(folder.Read("Llena.QXt"), "");
  EXPECT_EQ(context.company_code, "00");
}

}  // namespace
}  // namespace xfer
