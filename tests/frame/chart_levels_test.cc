/*
 * Checks how ChartLevels turns the account-code lengths it is given into level numbers and
 * fixed-width header texts, with defaults when nothing was counted, and how code lengths and
 * leading digits are judged.
 */
#include "frame/chart_levels.h"

#include <gtest/gtest.h>

namespace xfer {
namespace {

TEST(ChartLevels, LengthsGiveLevelsAndHeaderTexts) {
  ChartLevels levels;
  // Repeated lengths count once, so 3, 4 and 9 give three levels; the longest is the account
  // level, shown as "0" by LevelText but as "3" by GroupLevelText.
  for (const int length : {3, 4, 9, 9, 4}) levels.Count(length);
  EXPECT_EQ(levels.LevelText(3), "1");
  EXPECT_EQ(levels.LevelText(4), "2");
  EXPECT_EQ(levels.LevelText(9), "0");
  EXPECT_EQ(levels.LevelText(5), "");
  EXPECT_EQ(levels.GroupLevelText(9), "3") << "the longest is a group level too";
  EXPECT_EQ(levels.GroupLevelText(4), "2");
  EXPECT_EQ(levels.GroupLevelText(5), "");
  EXPECT_EQ(levels.GroupLengths(), "34   ");
  EXPECT_EQ(levels.AccountLength(), "009 ");
  EXPECT_EQ(levels.Lengths(), "349");
  EXPECT_EQ(levels.Lengths(2), "34");

  // With nothing counted, the group lengths fall back to 2, 3, 4 and the account length to 10.
  const ChartLevels none;
  EXPECT_EQ(none.GroupLengths(), "234  ");
  EXPECT_EQ(none.AccountLength(), "0010");
  EXPECT_EQ(none.Lengths(), "");

  ChartLevels one;
  one.Count(6);
  EXPECT_EQ(one.LevelText(6), "0");
  EXPECT_EQ(one.GroupLengths(), "     ");
  // A longer length makes 6 a group level.
  one.Count(10);
  EXPECT_EQ(one.Lengths(), "610");
  EXPECT_EQ(one.LevelText(6), "1");
}

TEST(ChartLevels, CodeLengthsLeaveOutBlanksAtEitherEnd) {
  // Only blanks at the ends are dropped, so the inner blank of "430 0001 " still counts, giving 8.
  EXPECT_EQ(CodeLength("430 0001 "), 8);
  EXPECT_EQ(CodeLength("  57  "), 2);
  EXPECT_EQ(CodeLength("   "), 0);
  EXPECT_TRUE(StartsWithDigit("9A"));
  EXPECT_FALSE(StartsWithDigit(" 9"));
  EXPECT_FALSE(StartsWithDigit(""));
}

}  // namespace
}  // namespace xfer
