#include "frame/source_values.h"

#include <gtest/gtest.h>

#include <string>

namespace xfer {
namespace {

TEST(SourceValuesTest, FieldNumbersAndChartCodes) {
  struct Case {
    std::string field;
    std::int64_t number;
    bool chart_code;
  };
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
  for (const Case& c : {Case{"150396", "80", "960315"}, Case{"150303", "80", "A30315"},
                        Case{"150379", "30", "790315"}, Case{"311229", "30", "C91231"},
                        Case{"01021995", "80", "950201"}, Case{"01022013", "80", "B30201"},
                        Case{"01021975", "80", "750201"}, Case{"      ", "80", "      "},
                        Case{"1503", "80", "1503"}}) {
    EXPECT_EQ(StoredFromDayFirst(c.text, c.pivot), c.stored) << c.text << " pivot " << c.pivot;
  }
}

}  // namespace
}  // namespace xfer
