/*
 * Checks that a field which reads as a number becomes that number, rounded and without sign, in
 * six zero-filled digits, and that otherwise its digits stay in place with each other character
 * written as 0.
 */
#include "frame/six_digit_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace xfer {
namespace {

TEST(SixDigitEntryTest, TheNumberOrElseTheDigitsOfTheField) {
  struct Case {
    std::string field;
    std::string entry;
  };
  // "12.6" rounds to 13, "1234567" keeps its last six digits, and eight letters give six zeros.
  const Case cases[] = {{"  1234", "001234"}, {"AB12CD", "001200"}, {"     0", "000000"},
                        {"12.6  ", "000013"}, {"-12   ", "000012"}, {"1234567", "234567"},
                        {"    1", "000001"},  {"", "000000"},       {"ABCDEFGH", "000000"}};
  for (const Case& c : cases) EXPECT_EQ(SixDigitEntry(c.field), c.entry) << "\"" << c.field << "\"";
}

}  // namespace
}  // namespace xfer
