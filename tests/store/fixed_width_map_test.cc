#include "store/fixed_width_map.h"

#include <gtest/gtest.h>

#include <string>

namespace xfer {
namespace {

// Keys of every width class (shorter than a word, one word, a word and a part), any bytes, and
// enough of them to make the map grow several times.
TEST(FixedWidthMap, FindsEveryKeyItWasGivenAndNoOther) {
  for (std::size_t width : {3u, 8u, 15u}) {
    FixedWidthMap map(width);
    const auto key = [width](int n) {
      std::string text(width, '\0');
      for (std::size_t i = 0; i < width && n > 0; ++i, n /= 251) {
        text[width - 1 - i] = static_cast<char>(n % 251);
      }
      return text;
    };
    const int count = 5000;
    for (int n = 0; n < count; ++n) map.Insert(key(n).data(), n);
    for (int n = 0; n < count + 100; ++n) {
      int value = -1;
      const std::string k = key(n);
      EXPECT_EQ(map.Find(k.data(), map.Hash(k.data()), value), n < count) << width << " " << n;
      if (n < count) {
        EXPECT_EQ(value, n);
      }
    }
  }
}

// Keys compared as words must differ anywhere: 256 keys alike but for the byte at the front, in
// the middle or at the end share probe chains, and each must still find its own value.
TEST(FixedWidthMap, KeysDifferingInOneByteAreDistinct) {
  for (std::size_t width : {9u, 15u, 16u, 17u}) {
    for (std::size_t at : {std::size_t{0}, width / 2, width - 1}) {
      FixedWidthMap map(width);
      const auto key = [&](int n) {
        std::string text(width, '7');
        text[at] = static_cast<char>(n);
        return text;
      };
      for (int n = 0; n < 256; ++n) map.Insert(key(n).data(), n);
      for (int n = 0; n < 256; ++n) {
        int value = -1;
        const std::string k = key(n);
        ASSERT_TRUE(map.Find(k.data(), map.Hash(k.data()), value)) << width << " " << at;
        EXPECT_EQ(value, n) << width << " " << at;
      }
    }
  }
}

}  // namespace
}  // namespace xfer
