/*
 * Tests the helpers that turn fields of a source record into values for the store. They read
 * numbers and chart codes from text fields, and turn dates into six-character stored dates. From
 * year 2000 the first year digit becomes a century letter: A for 200x, B for 201x, C for 202x. The
 * helpers also zero-fill entry numbers and map month fields to periods.
 */
#include "frame/source_values.h"

#include <gtest/gtest.h>

#include <string>

#include "store/company_tally.h"

namespace xfer {
namespace {

TEST(SourceValuesTest, FieldNumbersAndChartCodes) {
  struct Case {
    std::string field;
    std::int64_t number;
    bool chart_code;
  };
  // Leading blanks, a leading letter, all zeros or a NUL byte make a field no chart code, while
  // trailing letters do not. The number is read from the leading digits, so "12AB" gives 12.
  for (const Case& c :
       {Case{"  012", 12, false}, Case{"4300", 4300, true}, Case{"0010", 10, true},
        Case{"12AB", 12, true}, Case{"AB12", 0, false}, Case{"0000", 0, false}, Case{"", 0, false},
        Case{"   ", 0, false}, Case{std::string("43\0", 3), 43, false},
        Case{"4300000001", 4300000001, true}}) {
    EXPECT_EQ(FieldNumber(c.field), c.number) << c.field;
    EXPECT_EQ(IsChartCode(c.field), c.chart_code) << c.field;
  }
}

TEST(SourceValuesTest, DayFirstDatesWithTwoAndFourDigitYears) {
  struct Case {
    std::string_view text;
    std::string_view pivot;
    std::string_view stored;
  };
  // A two-digit year below the pivot lies in the 2000s: "03" with pivot 80 is 2003, stored as
  // "A3". "29" with pivot 30 is 2029, stored as "C9". "79" with pivot 30 stays 1979. Four-digit
  // years need no pivot. Blank or short text comes back unchanged.
  for (const Case& c : {Case{"150396", "80", "960315"}, Case{"150303", "80", "A30315"},
                        Case{"150379", "30", "790315"}, Case{"311229", "30", "C91231"},
                        Case{"01021995", "80", "950201"}, Case{"01022013", "80", "B30201"},
                        Case{"01021975", "80", "750201"}, Case{"      ", "80", "      "},
                        Case{"1503", "80", "1503"}}) {
    EXPECT_EQ(StoredFromDayFirst(c.text, c.pivot), c.stored) << c.text << " pivot " << c.pivot;
  }
}

TEST(SourceValuesTest, DatesGetTheCenturyLetterFrom2000) {
  // StoredDateOf takes year-first, eight-digit dates: 2019 becomes "B9", followed by month and
  // day.
  EXPECT_EQ(StoredDateOf("20030715"), "A30715");
  EXPECT_EQ(StoredDateOf("20191231"), "B91231");
  EXPECT_EQ(StoredDateOf("19991231"), "991231");
  EXPECT_EQ(StoredDateOf("        "), "      ");
  EXPECT_EQ(StoredDateOf(""), "");
}

TEST(SourceValuesTest, EntryNumbers) {
  EXPECT_EQ(EntryNumber("12"), "000012");
  // Longer numbers keep their last six digits.
  EXPECT_EQ(EntryNumber("1234567"), "234567");
  EXPECT_EQ(ZeroFilled("37", 10), "0000000037");
  EXPECT_EQ(EntryNumber(PlainNumber(12.0)), "000012");
  EXPECT_EQ(PlainNumber(-3), "-3");
  // Whole numbers print without a decimal part, so 12.0 zero-fills to "000012".
  EXPECT_EQ(PlainNumber(12.5), "12.5");
}

TEST(SourceValuesTest, ConvertibleCodes) {
  // Only all-digit codes are convertible; a letter, a blank or a NUL refuses the code.
  EXPECT_TRUE(ConvertibleCode("43000001"));
  EXPECT_FALSE(ConvertibleCode("A1000001"));
  EXPECT_FALSE(ConvertibleCode(" 4300001"));
  EXPECT_FALSE(
      ConvertibleCode(std::string("4300\0"
                                  "001",
                                  8)));
  EXPECT_FALSE(ConvertibleCode(""));
}

TEST(SourceValuesTest, AccountLengthsAndMonths) {
  EXPECT_EQ(AccountLengthText(8), "8");
  // One digit stands alone, while 10 is right-aligned in four characters.
  EXPECT_EQ(AccountLengthText(10), "  10");
  EXPECT_EQ(MonthPeriod("07"), 7);
  EXPECT_EQ(MonthPeriod("12"), 12);
  // No month: in no period, so that a line of such a date shows as a difference.
  EXPECT_EQ(MonthPeriod("00"), -1);
  EXPECT_EQ(MonthPeriod("13"), -1);
  // A month padded with a blank instead of a zero is no period either.
  EXPECT_EQ(MonthPeriod(" 7"), -1);
}

}  // namespace
}  // namespace xfer
