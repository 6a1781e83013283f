#include "converters/contaplus/contaplus_values.h"

#include <gtest/gtest.h>

#include "converters/contaplus/contaplus_companies.h"
#include "fixtures/dbase_writer.h"
#include "fixtures/temp_folder.h"

namespace xfer::contaplus {
namespace {

TEST(ContaPlusValuesTest, DatesGetTheCenturyLetterFrom2000) {
  EXPECT_EQ(ContaPlusDate("20030715"), "A30715");
  EXPECT_EQ(ContaPlusDate("20191231"), "B91231");
  EXPECT_EQ(ContaPlusDate("19991231"), "991231");
  EXPECT_EQ(ContaPlusDate("        "), "      ");
  EXPECT_EQ(ContaPlusDate(""), "");
}

TEST(ContaPlusValuesTest, EntryNumbersAndDepartments) {
  EXPECT_EQ(EntryNumber("12"), "000012");
  EXPECT_EQ(EntryNumber("1234567"), "234567");
  EXPECT_EQ(EntryNumber(PlainNumber(12.0)), "000012");
  EXPECT_EQ(PlainNumber(-3), "-3");
  EXPECT_EQ(PlainNumber(12.5), "12.5");
  EXPECT_EQ(DepartmentCode(7), "007");
  EXPECT_EQ(DepartmentCode(0), "000");
  EXPECT_EQ(DepartmentCode(123), "123");
}

TEST(ContaPlusValuesTest, ConvertibleCodes) {
  EXPECT_TRUE(ConvertibleCode("43000001"));
  EXPECT_FALSE(ConvertibleCode("A1000001"));
  EXPECT_FALSE(ConvertibleCode(" 4300001"));
  EXPECT_FALSE(
      ConvertibleCode(std::string("4300\0"
                                  "001",
                                  8)));
  EXPECT_FALSE(ConvertibleCode(""));
}

TEST(ContaPlusValuesTest, PostalCodeAndTown) {
  using Split = std::pair<std::string_view, std::string_view>;
  EXPECT_EQ(SplitTown("28001 Madrid"), Split("28001 ", "Madrid"));
  EXPECT_EQ(SplitTown("08001 Sant Boi"), Split("08001 ", "Sant Boi"));
  EXPECT_EQ(SplitTown("Sevilla 41001"), Split("", "Sevilla 41001"));
  EXPECT_EQ(SplitTown("28001"), Split("", "28001"));
  EXPECT_EQ(SplitTown(""), Split("", ""));
}

TEST(ContaPlusValuesTest, TabulonCodes) {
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
    empresa.Row({"02", "Segunda"}).Row({"01", "Primera"}).Row({"03", "Borrada"}, true);
    empresa.Row({"04",
                 "Espa\xA5"
                 "a"});
  }
  const ContaPlusCompanyList list = ListContaPlusCompanies(folder.path());
  ASSERT_EQ(list.message, "");
  ASSERT_EQ(list.companies.size(), 4u);
  EXPECT_EQ(list.companies[0].row, "01 Primera   ");
  EXPECT_EQ(list.companies[0].record, 2);
  EXPECT_EQ(list.companies[2].code, "03");
  EXPECT_EQ(list.companies[3].name,
            "Espa\xD1"
            "a");  // DOS text in Windows-1252
}

TEST(ContaPlusCompaniesTest, NoCompaniesFileOrAnUnreadableOne) {
  fixtures::TempFolder folder;
  EXPECT_EQ(ListContaPlusCompanies(folder.path()).message, "NO HAY EMPRESAS");
  folder.Write("EMPRESA.DBF", std::string(40, '\xFF'));
  const ContaPlusCompanyList bad = ListContaPlusCompanies(folder.path());
  EXPECT_EQ(bad.message, "DIRECTORIO NO VALIDO");
  EXPECT_NE(bad.detail.find("EMPRESA.DBF"), std::string::npos);
  EXPECT_TRUE(bad.companies.empty());
}

}  // namespace
}  // namespace xfer::contaplus
