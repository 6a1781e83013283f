#include "store/index_engine_sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "store/index_engine_key_index.h"

namespace xfer {

namespace {

// Bytes of a key as a big-endian word (zeros past `available`), so that words compare as the
// bytes do.
std::uint64_t Word(const char* bytes, std::size_t available) {
  unsigned char b[8] = {};
  std::memcpy(b, bytes, std::min<std::size_t>(available, 8));
  return (std::uint64_t{b[0]} << 56) | (std::uint64_t{b[1]} << 48) | (std::uint64_t{b[2]} << 40) |
         (std::uint64_t{b[3]} << 32) | (std::uint64_t{b[4]} << 24) | (std::uint64_t{b[5]} << 16) |
         (std::uint64_t{b[6]} << 8) | std::uint64_t{b[7]};
}

// What the sort moves: the first 8 x Words bytes of a key as words, and the entry's place in the
// run, so that comparisons seldom touch the entries themselves.
template <int Words>
struct Item {
  std::uint64_t words[Words];
  std::uint32_t index;
};

// A stable least-significant-digit radix sort of the items by their first word, one pass per
// byte; a byte that is the same in every item needs no pass.
template <int Words>
void RadixSort(std::vector<Item<Words>>& items, std::vector<Item<Words>>& other) {
  std::array<std::array<std::uint32_t, 256>, 8> counts{};
  for (const Item<Words>& item : items) {
    for (int b = 0; b < 8; ++b) ++counts[b][(item.words[0] >> (8 * b)) & 0xFF];
  }
  other.resize(items.size());
  for (int b = 0; b < 8; ++b) {
    auto& count = counts[b];
    if (*std::max_element(count.begin(), count.end()) == items.size()) continue;
    std::uint32_t total = 0;
    for (std::uint32_t& c : count) total += std::exchange(c, total);
    for (const Item<Words>& item : items) {
      other[count[(item.words[0] >> (8 * b)) & 0xFF]++] = item;
    }
    items.swap(other);
  }
}

}  // namespace

struct SortRoom::Buffers {
  std::tuple<std::vector<Item<1>>, std::vector<Item<2>>, std::vector<Item<3>>> items;
  std::tuple<std::vector<Item<1>>, std::vector<Item<2>>, std::vector<Item<3>>> other;
  std::vector<char> entries;
};

SortRoom::SortRoom() : buffers_(std::make_unique<Buffers>()) {}
SortRoom::~SortRoom() = default;
SortRoom::SortRoom(SortRoom&&) noexcept = default;
SortRoom& SortRoom::operator=(SortRoom&&) noexcept = default;

namespace {

template <int Words>
const char* SortWords(const char* entries, std::size_t count, std::size_t key_length,
                      SortRoom& room) {
  const std::size_t width = key_length + 4;
  const std::size_t in_words = std::min<std::size_t>(key_length, 8 * Words);
  std::vector<Item<Words>>& items = std::get<Words - 1>(room.buffers().items);
  std::vector<Item<Words>>& other = std::get<Words - 1>(room.buffers().other);
  std::vector<char>& scratch = room.buffers().entries;
  items.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char* entry = entries + i * width;
    for (int w = 0; w < Words; ++w) {
      const std::size_t from = 8 * static_cast<std::size_t>(w);
      items[i].words[w] = from < in_words ? Word(entry + from, in_words - from) : 0;
    }
    items[i].index = static_cast<std::uint32_t>(i);
  }
  RadixSort(items, other);

  // The radix sort is stable, so items with equal first words stay in record order; each run of
  // them is put in order by the other words, then the rest of the entry (key bytes past the words
  // and the record number).
  const auto rest_less = [entries, width, in_words](const Item<Words>& a, const Item<Words>& b) {
    for (int w = 1; w < Words; ++w) {
      if (a.words[w] != b.words[w]) return a.words[w] < b.words[w];
    }
    if (in_words + 4 == width) return a.index < b.index;
    return std::memcmp(entries + a.index * width + in_words, entries + b.index * width + in_words,
                       width - in_words) < 0;
  };
  if (key_length > 8) {
    for (std::size_t from = 0; from < count;) {
      std::size_t to = from + 1;
      while (to < count && items[to].words[0] == items[from].words[0]) ++to;
      // The lines of one account are mostly written in date order already: check before sorting.
      bool ascending = true;
      for (std::size_t i = from + 1; ascending && i < to; ++i) {
        ascending = rest_less(items[i - 1], items[i]);
      }
      if (!ascending) {
        std::sort(items.begin() + static_cast<std::ptrdiff_t>(from),
                  items.begin() + static_cast<std::ptrdiff_t>(to), rest_less);
      }
      from = to;
    }
  }
  scratch.resize(count * width);
  char* out = scratch.data();
  if (in_words < key_length) {
    for (const Item<Words>& item : items) {
      std::memcpy(out, entries + item.index * width, width);
      out += width;
    }
    return scratch.data();
  }
  // The words hold the whole key: the entries are made again from them, without reading the
  // entries in their scattered places.
  const std::uint32_t first_record =
      count > 0 ? KeyIndex::RecordOf(std::string_view(entries, width)) : 0;
  for (const Item<Words>& item : items) {
    for (std::size_t b = 0; b < key_length; ++b) {
      out[b] = static_cast<char>(item.words[b / 8] >> (56 - 8 * (b % 8)));
    }
    KeyIndex::PutRecord(out + key_length, first_record + item.index);
    out += width;
  }
  return scratch.data();
}

}  // namespace

bool EntriesAscending(const char* entries, std::size_t count, std::size_t width) {
  for (std::size_t i = 1; i < count; ++i) {
    if (std::memcmp(entries + (i - 1) * width, entries + i * width, width) >= 0) return false;
  }
  return true;
}

const char* SortEntries(const char* entries, std::size_t count, std::size_t key_length,
                        SortRoom& room) {
  if (key_length <= 8) return SortWords<1>(entries, count, key_length, room);
  if (key_length <= 16) return SortWords<2>(entries, count, key_length, room);
  return SortWords<3>(entries, count, key_length, room);
}

}  // namespace xfer
