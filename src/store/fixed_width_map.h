// A hash map from keys of one fixed width (the bytes of a record field) to ints.
//
// Built for lookups in a tight loop over millions of records: each entry (flag, key, value) lies
// in one slot of a flat array, probed linearly, so that a lookup touches one cache line; a caller
// may hash keys ahead and prefetch their slots. Nothing is allocated per lookup. Any byte may
// occur in a key.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace xfer {

class FixedWidthMap {
 public:
  // REQUIRES: width > 0.
  explicit FixedWidthMap(std::size_t width)
      : width_(width), stride_((1 + width + sizeof(int) + 3) / 4 * 4) {
    Resize(1024);
  }

  // The hash of the `width` bytes at `key`, for the calls below.
  std::size_t Hash(const char* key) const {
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL;
    const auto mix = [&hash](std::uint64_t word) {
      hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
      hash ^= hash >> 32;
    };
    if (width_ < 8) {
      std::uint64_t word = 0;
      for (std::size_t i = 0; i < width_; ++i)
        word = word << 8 | static_cast<unsigned char>(key[i]);
      mix(word);
      return static_cast<std::size_t>(hash);
    }
    // Whole words, the last one overlapping the one before when the width is not a multiple of 8.
    std::uint64_t word;
    for (std::size_t i = 0; i + 8 < width_; i += 8) {
      std::memcpy(&word, key + i, 8);
      mix(word);
    }
    std::memcpy(&word, key + width_ - 8, 8);
    mix(word);
    return static_cast<std::size_t>(hash);
  }

  // Asks the processor to fetch the slot where a key of this hash is looked for first.
  void Prefetch(std::size_t hash) const { __builtin_prefetch(Slot(hash & mask_)); }

  // Finds the `width` bytes at `key` (whose hash is `hash`); true and its value in `value` when
  // present.
  bool Find(const char* key, std::size_t hash, int& value) const {
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      const char* slot = Slot(at);
      if (slot[0] == 0) return false;
      if (Equal(slot + 1, key)) {
        std::memcpy(&value, slot + 1 + width_, sizeof value);
        return true;
      }
    }
  }

  // Adds the `width` bytes at `key` with `value`. REQUIRES: the key is not in the map.
  void Insert(const char* key, int value) {
    if (2 * (size_ + 1) > capacity_) Resize(2 * capacity_);
    Place(key, value);
    ++size_;
  }

 private:
  // The `width` bytes at `a` and `b` are the same. Keys of 8 to 16 bytes (account codes) are
  // compared as two words, the second overlapping the first, without a call.
  bool Equal(const char* a, const char* b) const {
    if (width_ < 8 || width_ > 16) return std::memcmp(a, b, width_) == 0;
    std::uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&a1, a + width_ - 8, 8);
    std::memcpy(&b1, b + width_ - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }

  const char* Slot(std::size_t at) const { return slots_.data() + at * stride_; }
  char* Slot(std::size_t at) { return slots_.data() + at * stride_; }

  void Place(const char* key, int value) {
    std::size_t at = Hash(key) & mask_;
    while (Slot(at)[0] != 0) at = (at + 1) & mask_;
    char* slot = Slot(at);
    slot[0] = 1;
    std::memcpy(slot + 1, key, width_);
    std::memcpy(slot + 1 + width_, &value, sizeof value);
  }

  void Resize(std::size_t capacity) {
    const std::vector<char> old = std::move(slots_);
    const std::size_t old_capacity = capacity_;
    slots_.assign(capacity * stride_, '\0');
    capacity_ = capacity;
    mask_ = capacity - 1;
    for (std::size_t at = 0; at < old_capacity; ++at) {
      const char* slot = old.data() + at * stride_;
      if (slot[0] == 0) continue;
      int value;
      std::memcpy(&value, slot + 1 + width_, sizeof value);
      Place(slot + 1, value);
    }
  }

  std::size_t width_;
  std::size_t stride_;
  std::size_t capacity_ = 0;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
  std::vector<char> slots_;
};

}  // namespace xfer
