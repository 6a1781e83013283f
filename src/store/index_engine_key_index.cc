/*
 * Answers ordered searches over one key's entries by merging two sources: a binary search over the
 * stored entries, read through the IndexReader, and a bound in the in-memory set of inserted
 * entries. The result is whichever non-empty answer is byte-wise smaller. Every entry is stride()
 * bytes long: the key bytes, then a big-endian record number.
 */
#include "store/index_engine_key_index.h"

#include <algorithm>
#include <cstring>

namespace xfer {

// Takes the last 4 bytes as a big-endian number, so `entry` must hold at least 4 bytes; for
// example, 00 00 01 02 gives record 258.
std::uint32_t KeyIndex::RecordOf(std::string_view entry) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(entry.data() + entry.size() - 4);
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

void KeyIndex::PutRecord(char* at, std::uint32_t record) {
  at[0] = static_cast<char>(record >> 24);
  at[1] = static_cast<char>(record >> 16);
  at[2] = static_cast<char>(record >> 8);
  at[3] = static_cast<char>(record);
}

void KeyIndex::SetStored(IndexReader* reader, std::uint64_t offset, std::uint64_t count) {
  reader_ = reader;
  offset_ = offset;
  count_ = count;
  added_.clear();
}

void KeyIndex::Insert(std::string_view key, std::uint32_t record) {
  std::string entry(key);
  // Resizing pads with zero bytes up to stride(), which leaves the 4 bytes right after the key for
  // the record number.
  entry.resize(stride());
  PutRecord(entry.data() + key_length_, record);
  added_.insert(std::move(entry));
}

std::string KeyIndex::Stored(std::uint64_t place) const {
  std::string entry(stride(), '\0');
  // An empty result also stands for a failed read, so callers handle it as "no entry".
  if (reader_ == nullptr || !reader_->Read(offset_ + place * stride(), entry.data(), stride())) {
    return {};
  }
  return entry;
}

std::string KeyIndex::StoredBound(std::string_view entry, bool after) const {
  std::uint64_t low = 0;
  std::uint64_t high = count_;
  // A lower bound over the stored places [0, count_). With `after`, equal entries also move `low`,
  // so the answer is the first entry strictly above `entry`.
  while (low < high) {
    const std::uint64_t middle = low + (high - low) / 2;
    const std::string probe = Stored(middle);
    // A failed read ends the search with no answer instead of a guess.
    if (probe.empty()) return {};
    const int order = std::memcmp(probe.data(), entry.data(), stride());
    if (order < 0 || (after && order == 0)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low == count_ ? std::string() : Stored(low);
}

namespace {

// Empty means "no entry", so it never wins over a real entry.
std::string Smaller(std::string a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return a;
  return std::string(std::min<std::string_view>(a, b));
}

}  // namespace

std::string KeyIndex::FindFirst(std::string_view key) const {
  std::string lowest(key);
  // Padding the key with zero bytes gives the smallest possible entry for it (record 0), so both
  // bounds land on its first entry.
  lowest.resize(stride(), '\0');
  std::string from_stored = StoredBound(lowest, false);
  const auto it = added_.lower_bound(lowest);
  std::string_view from_added = it == added_.end() ? std::string_view() : std::string_view(*it);
  const auto matches = [&](std::string_view entry) {
    return !entry.empty() && entry.substr(0, key.size()) == key;
  };
  // A bound may be an entry of a later key, so only entries that start with `key` count.
  if (!matches(from_stored)) from_stored.clear();
  if (!matches(from_added)) from_added = {};
  return Smaller(std::move(from_stored), from_added);
}

std::string KeyIndex::First() const {
  return Smaller(count_ > 0 ? Stored(0) : std::string(),
                 added_.empty() ? std::string_view() : std::string_view(*added_.begin()));
}

std::string KeyIndex::After(std::string_view entry) const {
  const auto it = added_.upper_bound(entry);
  return Smaller(StoredBound(entry, true),
                 it == added_.end() ? std::string_view() : std::string_view(*it));
}

}  // namespace xfer
