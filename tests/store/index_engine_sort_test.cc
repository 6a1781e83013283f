#include "store/index_engine_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "store/index_engine_key_index.h"

namespace xfer {
namespace {

// Entries of `count` records numbered from `first`, with keys made by `key_of`, sorted by the
// engine and by std::sort of whole entries.
template <typename KeyOf>
void ExpectSortedLikeStrings(std::size_t key_length, std::size_t count, std::uint32_t first,
                             KeyOf key_of) {
  const std::size_t width = key_length + 4;
  std::string entries;
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < count; ++i) {
    std::string entry = key_of(i);
    entry.resize(width);
    KeyIndex::PutRecord(entry.data() + key_length, first + static_cast<std::uint32_t>(i));
    entries += entry;
    expected.push_back(entry);
  }
  std::sort(expected.begin(), expected.end());
  SortRoom room;
  for (int twice = 0; twice < 2; ++twice) {  // the room is reused
    const char* sorted = SortEntries(entries.data(), count, key_length, room);
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(std::string(sorted + i * width, width), expected[i])
          << "key length " << key_length << ", entry " << i;
    }
  }
}

// Keys of every length the sort handles apart (up to 8, 16, 24 bytes and longer), with bytes of
// any value, few distinct values (many equal keys, kept in record order) or a single varying bit.
TEST(IndexEngineSortTest, SortsEntriesAsWholeByteStrings) {
  unsigned seed = 99;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  for (std::size_t key_length : {1, 3, 8, 9, 15, 16, 17, 21, 24, 25, 40}) {
    ExpectSortedLikeStrings(key_length, 3000, 70000, [&](std::size_t) {
      std::string key(key_length, '\0');
      for (char& c : key) c = static_cast<char>(next());
      return key;
    });
    ExpectSortedLikeStrings(key_length, 3000, 1, [&](std::size_t) {
      std::string key(key_length, ' ');
      key[0] = static_cast<char>('0' + next() % 3);
      key[key_length - 1] = static_cast<char>(next() % 2 == 0 ? 'a' : '\xff');
      if (key_length > 10) key[9] = static_cast<char>(next() % 4);
      return key;
    });
    ExpectSortedLikeStrings(key_length, 500, 5, [&](std::size_t i) {
      std::string key(key_length, 'k');
      key[key_length / 2] = static_cast<char>('k' ^ (i % 7 == 0 ? 0x10 : 0));
      return key;
    });
  }
}

}  // namespace
}  // namespace xfer
