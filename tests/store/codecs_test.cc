#include "store/codecs.h"

#include <gtest/gtest.h>

namespace xfer {
namespace {

TEST(Codecs, PackDoubleOfOne) {
  EXPECT_EQ(PackDouble(1.0), std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8));
  EXPECT_EQ(UnpackDouble(PackDouble(1.0)), 1.0);
}

}  // namespace
}  // namespace xfer
