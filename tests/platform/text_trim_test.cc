/*
 * TrimBlanks cuts from both ends only the characters of the given set, so a tab survives kSpace.
 * The NUL bytes show the text is handled by its length, not as a C string.
 */
#include "platform/text_trim.h"

#include <gtest/gtest.h>

#include <string>

namespace xfer {
namespace {

using namespace std::string_literals;

TEST(TrimBlanks, CutsOnlyTheNamedBlanksAtEitherEnd) {
  struct Case {
    std::string text;
    std::string_view blanks;
    std::string expected;
  };
  const Case cases[] = {
      {"", kSpace, ""},
      {"    ", kSpace, ""},
      {"  43000001  ", kSpace, "43000001"},
      {"Cliente Uno   ", kSpace, "Cliente Uno"},
      {" a  b ", kSpace, "a  b"},
      {"\t12 \t", kSpace, "\t12 \t"},
      {" \0x\0 "s, kSpace, "\0x\0"s},
      {" \t 12\t ", kSpaceOrTab, "12"},
      {"\t \t", kSpaceOrTab, ""},
      {"x", kSpaceOrTab, "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimBlanks(c.text, c.blanks), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace xfer
