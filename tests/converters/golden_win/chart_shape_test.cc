/*
 * Checks ShapeOf, which turns the sets of group and subaccount code lengths into the header's
 * digit strings and decides whether short subaccounts are widened, and the level and widened code
 * it then gives each single code.
 */
#include "converters/golden_win/chart_shape.h"

#include <gtest/gtest.h>

namespace xfer::golden_win {
namespace {

TEST(ChartShapeTest, LengthsGiveTheHeaderAndTheWidening) {
  const struct {
    std::set<int> groups;
    std::set<int> subaccounts;
    std::string g;
    std::string s;
    int short_length;  // 0: no widening
    int next_length;
  } cases[] = {
      {{1, 2, 3}, {8}, "123", "8", 0, 0},
      {{1, 2, 3, 4}, {4, 7, 8, 9}, "1234", "789", 4, 7},
      {{1, 2, 3}, {4, 7, 8, 10}, "123", "7810", 0, 0},  // a 10-digit subaccount: no widening
      {{1, 2}, {6, 10}, "12", "610", 0, 0},
      {{1, 12}, {5, 6, 7}, "1", "567", 0, 0},  // lengths above 10 are not listed
  };
  for (const auto& c : cases) {
    const ChartShape shape = ShapeOf(c.groups, c.subaccounts);
    SCOPED_TRACE(c.g + "/" + c.s);
    EXPECT_EQ(shape.groups, c.g);
    EXPECT_EQ(shape.subaccounts, c.s);
    EXPECT_EQ(shape.widening, c.short_length != 0);
    EXPECT_EQ(shape.short_length, c.short_length);
    EXPECT_EQ(shape.next_length, c.next_length);
  }
}

TEST(ChartShapeTest, LevelsAndWidenedCodes) {
  // Group lengths 1, 2 and 4 give levels 1 to 3 by position; length 3 is no group length, so level
  // 0.
  const ChartShape shape = ShapeOf({1, 2, 4}, {4, 7, 8, 9});
  EXPECT_EQ(shape.LevelOf(1), 1);
  EXPECT_EQ(shape.LevelOf(4), 3);
  EXPECT_EQ(shape.LevelOf(3), 0);
  // The trailing blank is dropped and zeros are added on the left up to the next length, 7.
  EXPECT_EQ(shape.Widened("4300 "), "0004300");
  EXPECT_EQ(shape.Widened("43000001"), "43000001");
  // Nothing is widened here, since 4 is not a group length in this shape.
  EXPECT_EQ(ShapeOf({1}, {4, 8}).Widened("4300"), "4300");
}

}  // namespace
}  // namespace xfer::golden_win
