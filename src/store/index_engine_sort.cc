#include "store/index_engine_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "store/index_engine_key_index.h"
#include "store/index_engine_scratch.h"

namespace xfer {

namespace {

// What the sort moves: the first 8 x Words bytes of a key as words, and the entry's place in the
// run, so that comparisons seldom touch the entries themselves.
template <int Words>
struct Item {
  std::uint64_t words[Words];
  std::uint32_t index;
};

// A stable least-significant-digit radix sort of the `count` items at `items` by their first
// word, through `other` (room for as many), returning the one that holds them sorted. Only the bits
// from the lowest to the highest one that differs between items (`varying`) are sorted on, in as
// few passes of at most kDigitBits as they need.
template <int Words>
Item<Words>* RadixSort(Item<Words>* items, Item<Words>* other, std::size_t count,
                       std::uint64_t varying) {
  constexpr int kDigitBits = 10;
  if (varying == 0) return items;
  const int low = std::countr_zero(varying);
  const int span = 64 - std::countl_zero(varying) - low;
  const int passes = (span + kDigitBits - 1) / kDigitBits;
  const int bits = (span + passes - 1) / passes;
  const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
  std::array<std::uint32_t, std::size_t{1} << kDigitBits> digits;
  for (int shift = low; shift < low + span; shift += bits) {
    digits.fill(0);
    for (std::size_t i = 0; i < count; ++i) ++digits[(items[i].words[0] >> shift) & mask];
    std::uint32_t total = 0;
    for (std::uint32_t& c : digits) total += std::exchange(c, total);
    for (std::size_t i = 0; i < count; ++i) {
      other[digits[(items[i].words[0] >> shift) & mask]++] = items[i];
    }
    std::swap(items, other);
  }
  return items;
}

}  // namespace

struct SortRoom::Buffers {
  Scratch items;
  Scratch other;
  Scratch entries;
};

SortRoom::SortRoom() : buffers_(std::make_unique<Buffers>()) {}
SortRoom::~SortRoom() = default;
SortRoom::SortRoom(SortRoom&&) noexcept = default;
SortRoom& SortRoom::operator=(SortRoom&&) noexcept = default;

void SortRoom::Prepare(std::size_t count, std::size_t key_length) {
  const std::size_t item_bytes = key_length <= 8    ? sizeof(Item<1>)
                                 : key_length <= 16 ? sizeof(Item<2>)
                                                    : sizeof(Item<3>);
  buffers_->items.Touched(count * item_bytes);
  buffers_->other.Touched(count * item_bytes);
  buffers_->entries.Touched(count * (key_length + 4) + 8);
}

namespace {

template <int Words>
const char* SortWords(const char* entries, std::size_t count, std::size_t key_length,
                      SortRoom& room) {
  const std::size_t width = key_length + 4;
  const std::size_t in_words = std::min<std::size_t>(key_length, 8 * Words);
  if (count == 0) return entries;
  Item<Words>* items = room.buffers().items.Array<Item<Words>>(count);
  std::uint64_t varying = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char* entry = entries + i * width;
    for (int w = 0; w < Words; ++w) {
      items[i].words[w] = KeyWord(entry, 8 * static_cast<std::size_t>(w), in_words);
    }
    items[i].index = static_cast<std::uint32_t>(i);
    varying |= items[i].words[0] ^ items[0].words[0];
  }
  items = RadixSort(items, room.buffers().other.Array<Item<Words>>(count), count, varying);

  // The radix sort is stable, so items with equal first words stay in record order; each run of
  // them is put in order by the other words, then the rest of the entry (key bytes past the words
  // and the record number).
  const auto rest_less = [entries, width, in_words](const Item<Words>& a, const Item<Words>& b) {
    for (int w = 1; w < Words; ++w) {
      if (a.words[w] != b.words[w]) return a.words[w] < b.words[w];
    }
    if (in_words + 4 == width) return a.index < b.index;
    return EntryLess(entries + a.index * width + in_words, entries + b.index * width + in_words,
                     width - in_words);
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
        std::sort(items + from, items + to, rest_less);
      }
      from = to;
    }
  }
  // Room after the last entry for the 8-byte stores of the words.
  char* const sorted = room.buffers().entries.Bytes(count * width + 8);
  char* out = sorted;
  if (in_words < key_length) {
    for (std::size_t i = 0; i < count; ++i) {
      std::memcpy(out, entries + items[i].index * width, width);
      out += width;
    }
    return sorted;
  }
  // The words hold the whole key: the entries are made again from them, without reading the
  // entries in their scattered places. A word's bytes past the key are overwritten by what follows.
  const std::uint32_t first_record = KeyIndex::RecordOf(std::string_view(entries, width));
  for (std::size_t i = 0; i < count; ++i) {
    for (int w = 0; w < Words; ++w) {
      const std::uint64_t bytes = BigEndianWord(reinterpret_cast<const char*>(&items[i].words[w]));
      std::memcpy(out + 8 * w, &bytes, 8);
    }
    KeyIndex::PutRecord(out + key_length, first_record + items[i].index);
    out += width;
  }
  return sorted;
}

}  // namespace

const char* SortEntries(const char* entries, std::size_t count, std::size_t key_length,
                        SortRoom& room) {
  if (key_length <= 8) return SortWords<1>(entries, count, key_length, room);
  if (key_length <= 16) return SortWords<2>(entries, count, key_length, room);
  return SortWords<3>(entries, count, key_length, room);
}

}  // namespace xfer
