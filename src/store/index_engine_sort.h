// Comparing and sorting index entries (the key's bytes, then the record number in 4 bytes, most
// significant first) byte by byte, eight bytes at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace xfer {

// Eight bytes from `bytes` as a big-endian word, so that words compare as the bytes do.
inline std::uint64_t BigEndianWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::little) {
    word = ((word & 0x00000000FFFFFFFFULL) << 32) | ((word & 0xFFFFFFFF00000000ULL) >> 32);
    word = ((word & 0x0000FFFF0000FFFFULL) << 16) | ((word & 0xFFFF0000FFFF0000ULL) >> 16);
    word = ((word & 0x00FF00FF00FF00FFULL) << 8) | ((word & 0xFF00FF00FF00FF00ULL) >> 8);
  }
  return word;
}

// The bytes from `bytes + from` up to `bytes + available` as a big-endian word, zeros past them.
inline std::uint64_t KeyWord(const char* bytes, std::size_t from, std::size_t available) {
  if (from >= available) return 0;
  const std::size_t have = available - from;
  if (have >= 8) return BigEndianWord(bytes + from);
  if (available >= 8) return BigEndianWord(bytes + available - 8) << (8 * (8 - have));
  std::uint64_t word = 0;
  for (std::size_t b = 0; b < 8; ++b) {
    word = (word << 8) | (b < have ? static_cast<unsigned char>(bytes[from + b]) : 0u);
  }
  return word;
}

// True when the entry at `a` sorts before the one at `b`, both of `width` bytes, byte by byte.
inline bool EntryLess(const char* a, const char* b, std::size_t width) {
  if (width < 8) return std::memcmp(a, b, width) < 0;
  std::size_t at = 0;
  for (; at + 8 < width; at += 8) {
    const std::uint64_t x = BigEndianWord(a + at);
    const std::uint64_t y = BigEndianWord(b + at);
    if (x != y) return x < y;
  }
  // The last word may overlap bytes already found equal.
  return BigEndianWord(a + width - 8) < BigEndianWord(b + width - 8);
}

// The working memory of SortEntries, kept between runs so that each run reuses it.
class SortRoom {
 public:
  SortRoom();
  ~SortRoom();
  SortRoom(SortRoom&&) noexcept;
  SortRoom& operator=(SortRoom&&) noexcept;

  // Makes room for sorting `count` entries of keys of `key_length` bytes ahead of the first sort,
  // as fresh memory takes time when first touched.
  void Prepare(std::size_t count, std::size_t key_length);

  struct Buffers;  // index_engine_sort.cc
  Buffers& buffers() { return *buffers_; }

 private:
  std::unique_ptr<Buffers> buffers_;
};

// Sorts the `count` entries of `key_length` + 4 bytes at `entries` and returns them sorted, in
// `room` (valid until its next use).
// REQUIRES: the entries hold consecutive record numbers in ascending order (as read from the data
// file), so that entries with equal keys are ordered by their place.
const char* SortEntries(const char* entries, std::size_t count, std::size_t key_length,
                        SortRoom& room);

}  // namespace xfer
