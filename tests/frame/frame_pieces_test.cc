// The small shared pieces of every converter window: gauge, window centring, message table.
#include <gtest/gtest.h>

#include "frame/center_form.h"
#include "frame/gauge_model.h"
#include "store/message_table.h"

namespace xfer {
namespace {

using Colour = GaugeModel::TextColour;

// The percentage is rounded to nearest: 97 of 200 is 48.5, giving 49; 1 of 3 gives 33 and 2 of 3
// gives 67; 300 of 200 stops at 100. Here the text turns yellow from 49 and stays black at 48 and
// below.
TEST(GaugeModel, DrawsThePercentageOfAValue) {
  struct Case {
    std::int64_t value;
    std::int64_t maximum;
    int percent;
    Colour colour;
  };
  const Case cases[] = {
      {50, 200, 25, Colour::kBlack},    {150, 200, 75, Colour::kYellow},
      {300, 200, 100, Colour::kYellow}, {97, 200, 49, Colour::kYellow},
      {96, 200, 48, Colour::kBlack},    {1, 3, 33, Colour::kBlack},
      {2, 3, 67, Colour::kYellow},      {1, 1000, 0, Colour::kBlack},
  };
  for (const Case& c : cases) {
    GaugeModel gauge;
    EXPECT_TRUE(gauge.Apply(c.value, c.maximum));
    EXPECT_EQ(gauge.percent(), c.percent) << c.value << " of " << c.maximum;
    EXPECT_EQ(gauge.text_colour(), c.colour) << c.value << " of " << c.maximum;
  }
}

// Once yellow, a lower value keeps the colour; clearing with 0 and no maximum drops the percentage
// only, while -1 with no maximum also turns the text back to black.
TEST(GaugeModel, YellowStaysUntilReset) {
  GaugeModel gauge;
  gauge.Apply(150, 200);
  gauge.Apply(10, 200);
  EXPECT_EQ(gauge.percent(), 5);
  EXPECT_EQ(gauge.text_colour(), Colour::kYellow);
  gauge.Apply(0, std::nullopt);  // clearing keeps the colour
  EXPECT_EQ(gauge.percent(), std::nullopt);
  EXPECT_EQ(gauge.text_colour(), Colour::kYellow);
  gauge.Apply(-1, std::nullopt);
  EXPECT_EQ(gauge.percent(), std::nullopt);
  EXPECT_EQ(gauge.text_colour(), Colour::kBlack);
  gauge.Apply(10, 200);
  EXPECT_EQ(gauge.text_colour(), Colour::kBlack);
}

// With no maximum or a zero one, Apply returns false and the shown percentage stays.
TEST(GaugeModel, ValueWithoutMaximumChangesNothing) {
  GaugeModel gauge;
  gauge.Apply(50, 200);
  EXPECT_FALSE(gauge.Apply(7, std::nullopt));
  EXPECT_FALSE(gauge.Apply(7, 0));
  EXPECT_EQ(gauge.percent(), 25);
}

// Each axis is offset by half the spare room, rounded down: (1024 - 401) / 2 = 311. An axis where
// the window is larger than the screen is set to 0.
TEST(CenterForm, PlacesTheWindowInTheMiddleNeverOffTheTopLeft) {
  struct Case {
    int screen_width, screen_height, width, height;
    FormPlacement expected;
  };
  const Case cases[] = {
      {1024, 768, 400, 300, {312, 234}}, {1024, 768, 401, 301, {311, 233}},
      {800, 600, 800, 600, {0, 0}},      {800, 600, 1000, 500, {0, 50}},
      {800, 600, 300, 900, {250, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CenterForm(c.screen_width, c.screen_height, c.width, c.height), c.expected)
        << c.width << "x" << c.height;
  }
}

// Every number tried, including 0 and 9999, gives an empty text.
TEST(MessageTable, EveryEntryIsEmpty) {
  for (int number : {0, 153, 169, 180, 181, 189, 333, 438, 511, 512, 513, 514, 515, 516, 9999}) {
    EXPECT_EQ(Message(number), "") << number;
  }
}

}  // namespace
}  // namespace xfer
