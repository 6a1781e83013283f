/*
 * Checks that PutFieldText writes text into a fixed-width field in place, padding it with blanks
 * or cutting it, and leaves neighbouring bytes untouched.
 */
#include "store/field_text.h"

#include <gtest/gtest.h>

#include <string>

namespace xfer {
namespace {

TEST(PutFieldTextTest, PadsOrCuts) {
  std::string record = "xxxxxxxx";
  PutFieldText(record.data() + 1, 4, "ab");
  EXPECT_EQ(record, "xab  xxx");
  PutFieldText(record.data() + 1, 4, "abcdef");
  EXPECT_EQ(record, "xabcdxxx");
}

}  // namespace
}  // namespace xfer
