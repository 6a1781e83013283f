/*
 * Checks the tinfor value conversions against fixed expectations: entry numbers taken from a
 * five-character field, dates stored with a letter in place of the decade digit from 2000 on, and
 * chart codes. Each case pairs a raw input with the exact string the converter must produce, or
 * with no value when the input is refused.
 */
#include "converters/tinfor/tinfor_values.h"

#include <gtest/gtest.h>

#include "converters/tinfor/fiscal_years.h"

namespace xfer::tinfor {
namespace {

TEST(TinforValues, EntryNumbers) {
  const struct {
    const char* field;
    const char* entry;
  } cases[] = {{"   12", "000012"}, {"ABCDE", "00000"}, {"1 2  ", "000012"},
               {"99999", "099999"}, {"  0A1", "00001"}, {"12AB3", "000012"}};
  // The field is streamed after a failure so the message shows which input broke.
  for (const auto& c : cases) EXPECT_EQ(EntryNumber(c.field), c.entry) << c.field;
}

TEST(TinforValues, StoredDatesCarryTheCenturyLetterFrom2000) {
  EXPECT_EQ(StoredDateOf(19980315), "980315");
  // The decade digit becomes a letter from 2000: 2003 gives A and 2012 gives B, while 1998 keeps
  // its plain digits.
  EXPECT_EQ(StoredDateOf(20030115), "A30115");
  EXPECT_EQ(StoredDateOf(20121231), "B21231");
  EXPECT_EQ(StoredDateOf(0), "");
  EXPECT_EQ((FiscalYear{1998, "98"}.DatePrefix("80")), "98");
  EXPECT_EQ((FiscalYear{2003, "03"}.DatePrefix("80")), "A3");
  // A year without its century is placed by the pivot.
  EXPECT_EQ((FiscalYear{3, " 3"}.DatePrefix("80")), " 3");
  // With pivot 80, 85 stays in the 1900s and keeps its digits, while 30 goes into the 2000s, so
  // its decade turns into D (A for the 2000s, B for the 2010s).
  EXPECT_EQ((FiscalYear{85, "85"}.DatePrefix("80")), "85");
  EXPECT_EQ((FiscalYear{30, "30"}.DatePrefix("80")), "D0");
}

TEST(TinforValues, CodesOfTheChart) {
  EXPECT_EQ(ChartCode("430-0001 ").value_or("none"), "430 0001 ");
  EXPECT_FALSE(ChartCode("A12      "));
  EXPECT_FALSE(ChartCode(" 57      "));
  // The string is built with an explicit length of 9 so the embedded zero byte stays in the input
  // rather than ending it.
  EXPECT_FALSE(ChartCode(std::string("43\0      ", 9)));
}

}  // namespace
}  // namespace xfer::tinfor
