/*
 * Unit tests of the ContaPlus value helpers: zero-padded department codes, the split of a postal
 * code from a town, the mapping of company codes, and the company list read from an EMPRESA dBase
 * file. The file is written with DbaseWriter, and the listing keeps deleted records, sorts by code
 * and reports a missing or unreadable file through a message.
 */
#include "converters/contaplus/contaplus_values.h"

#include <gtest/gtest.h>

#include "converters/contaplus/contaplus_run.h"
#include "fixtures/dbase_writer.h"
#include "fixtures/temp_folder.h"

namespace xfer::contaplus {
namespace {

TEST(ContaPlusValuesTest, Departments) {
  // Always three digits, zero-padded.
  EXPECT_EQ(DepartmentCode(7), "007");
  EXPECT_EQ(DepartmentCode(0), "000");
  EXPECT_EQ(DepartmentCode(123), "123");
}

TEST(ContaPlusValuesTest, PostalCodeAndTown) {
  using Split = std::pair<std::string_view, std::string_view>;
  // The code part keeps its trailing space. A split only happens when the text starts with a code
  // followed by more text, so a trailing code or a bare code stays in the town.
  EXPECT_EQ(SplitTown("28001 Madrid"), Split("28001 ", "Madrid"));
  EXPECT_EQ(SplitTown("08001 Sant Boi"), Split("08001 ", "Sant Boi"));
  EXPECT_EQ(SplitTown("Sevilla 41001"), Split("", "Sevilla 41001"));
  EXPECT_EQ(SplitTown("28001"), Split("", "28001"));
  EXPECT_EQ(SplitTown(""), Split("", ""));
}

TEST(ContaPlusValuesTest, TabulonCodes) {
  // 00 becomes 99 and a single digit is padded. Non-numeric codes or codes longer than two
  // characters give an empty result.
  EXPECT_EQ(TabulonCodeOf("00"), "99");
  EXPECT_EQ(TabulonCodeOf("07"), "07");
  EXPECT_EQ(TabulonCodeOf("7"), "07");
  EXPECT_EQ(TabulonCodeOf("AB"), "");
  EXPECT_EQ(TabulonCodeOf("123"), "");
}

TEST(ContaPlusCompaniesTest, ListsEveryRecordSortedDeletedOnesIncluded) {
  fixtures::TempFolder folder;
  {
    fixtures::DbaseWriter empresa(folder.path() / "empresa.dbf",
                                  {{"COD", 'C', 2}, {"NOMBRE", 'C', 10}});
    // The third row is marked deleted, yet the test expects it in the list.
    empresa.Row({"02", "Segunda"}).Row({"01", "Primera"}).Row({"03", "Borrada"}, true);
    empresa.Row({"04",
                 "Espa\xA5"
                 "a"});
  }
  const CompanyList list = ListContaPlusCompanies(folder.path());
  ASSERT_EQ(list.message, "");
  ASSERT_EQ(list.companies.size(), 4u);
  // The row is the code, a space and the name padded to the field width of 10: "Primera" plus
  // three spaces. record 2 is its position in the file.
  EXPECT_EQ(list.companies[0].row, "01 Primera   ");
  EXPECT_EQ(list.companies[0].record, 2);
  EXPECT_EQ(list.companies[2].code, "03");
  EXPECT_EQ(list.companies[3].name,
            "Espa\xD1"
            "a");  // DOS text in Windows-1252
}

TEST(ContaPlusCompaniesTest, NoCompaniesFileOrAnUnreadableOne) {
  fixtures::TempFolder folder;
  // A folder without the file gives "NO HAY EMPRESAS"; 40 bytes of 0xFF give an invalid-folder
  // message whose detail names the file.
  EXPECT_EQ(ListContaPlusCompanies(folder.path()).message, "NO HAY EMPRESAS");
  folder.Write("EMPRESA.DBF", std::string(40, '\xFF'));
  const CompanyList bad = ListContaPlusCompanies(folder.path());
  EXPECT_EQ(bad.message, "DIRECTORIO NO VALIDO");
  EXPECT_NE(bad.detail.find("EMPRESA.DBF"), std::string::npos);
  EXPECT_TRUE(bad.companies.empty());
}

}  // namespace
}  // namespace xfer::contaplus
