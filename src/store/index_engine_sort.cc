#include "store/index_engine_sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace xfer {

namespace {

// The first bytes of an entry's key as a big-endian word, so that words compare as the bytes do.
struct Item {
  std::uint64_t word;
  std::uint32_t index;
};

std::uint64_t Prefix(const char* bytes, std::size_t available) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    word = (word << 8) | (i < available ? static_cast<unsigned char>(bytes[i]) : 0u);
  }
  return word;
}

// A stable least-significant-digit radix sort of the items by their words, one pass per byte;
// a byte that is the same in every item needs no pass.
void RadixSort(std::vector<Item>& items, std::vector<Item>& other) {
  std::array<std::array<std::uint32_t, 256>, 8> counts{};
  for (const Item& item : items) {
    for (int b = 0; b < 8; ++b) ++counts[b][(item.word >> (8 * b)) & 0xFF];
  }
  other.resize(items.size());
  for (int b = 0; b < 8; ++b) {
    auto& count = counts[b];
    if (*std::max_element(count.begin(), count.end()) == items.size()) continue;
    std::uint32_t total = 0;
    for (std::uint32_t& c : count) total += std::exchange(c, total);
    for (const Item& item : items) other[count[(item.word >> (8 * b)) & 0xFF]++] = item;
    items.swap(other);
  }
}

}  // namespace

bool EntriesAscending(const char* entries, std::size_t count, std::size_t width) {
  for (std::size_t i = 1; i < count; ++i) {
    if (std::memcmp(entries + (i - 1) * width, entries + i * width, width) >= 0) return false;
  }
  return true;
}

void SortEntries(char* entries, std::size_t count, std::size_t key_length,
                 std::vector<char>& scratch) {
  const std::size_t width = key_length + 4;
  std::vector<Item> items(count);
  for (std::size_t i = 0; i < count; ++i) {
    items[i] = {Prefix(entries + i * width, key_length), static_cast<std::uint32_t>(i)};
  }
  {
    std::vector<Item> other;
    RadixSort(items, other);
  }
  // The sort is stable, so equal words stay in record order; a key longer than the word sorts
  // each run of equal words by the rest of its bytes and then the record number.
  if (key_length > 8) {
    const auto rest_less = [entries, width](const Item& a, const Item& b) {
      return std::memcmp(entries + a.index * width + 8, entries + b.index * width + 8, width - 8) <
             0;
    };
    for (std::size_t from = 0; from < count;) {
      std::size_t to = from + 1;
      while (to < count && items[to].word == items[from].word) ++to;
      if (to - from > 1) {
        std::sort(items.begin() + static_cast<std::ptrdiff_t>(from),
                  items.begin() + static_cast<std::ptrdiff_t>(to), rest_less);
      }
      from = to;
    }
  }
  scratch.resize(count * width);
  char* out = scratch.data();
  for (const Item& item : items) {
    std::memcpy(out, entries + item.index * width, width);
    out += width;
  }
  std::memcpy(entries, scratch.data(), count * width);
}

}  // namespace xfer
