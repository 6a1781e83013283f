#include "store/index_engine_key_index.h"

#include <algorithm>
#include <cstring>

namespace xfer {

namespace {

// What the sort moves: the first 16 bytes of an entry as two big-endian words and the entry's
// place, so that most comparisons never touch the entries themselves.
struct SortItem {
  std::uint64_t high;
  std::uint64_t low;
  std::uint32_t index;
};

std::uint64_t Word(const char* bytes, std::size_t available) {
  unsigned char buffer[8] = {};
  std::memcpy(buffer, bytes, std::min<std::size_t>(available, 8));
  std::uint64_t word = 0;
  for (unsigned char byte : buffer) word = (word << 8) | byte;
  return word;
}

}  // namespace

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

void KeyIndex::Build(std::vector<char> entries) {
  const std::size_t width = stride();
  const std::size_t count = entries.size() / width;
  std::vector<SortItem> items(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char* entry = entries.data() + i * width;
    items[i] = {Word(entry, width), width > 8 ? Word(entry + 8, width - 8) : 0,
                static_cast<std::uint32_t>(i)};
  }
  const char* data = entries.data();
  const auto less = [data, width](const SortItem& a, const SortItem& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    if (width <= 16) return false;
    return std::memcmp(data + a.index * width + 16, data + b.index * width + 16, width - 16) < 0;
  };
  std::sort(items.begin(), items.end(), less);
  base_.resize(count * width);
  for (std::size_t i = 0; i < count; ++i) {
    std::memcpy(base_.data() + i * width, data + items[i].index * width, width);
  }
  added_.clear();
}

void KeyIndex::Insert(std::string_view key, std::uint32_t record) {
  std::string entry(key);
  entry.resize(stride());
  PutRecord(entry.data() + key_length_, record);
  added_.insert(std::move(entry));
}

std::string_view KeyIndex::BaseBound(std::string_view entry, bool after) const {
  const std::size_t width = stride();
  std::size_t low = 0;
  std::size_t high = base_.size() / width;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int order = std::memcmp(base_.data() + middle * width, entry.data(), width);
    if (order < 0 || (after && order == 0)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == base_.size() / width) return {};
  return std::string_view(base_.data() + low * width, width);
}

namespace {

std::string Smaller(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  return std::string(std::min(a, b));
}

}  // namespace

std::string KeyIndex::FindFirst(std::string_view key) const {
  std::string lowest(key);
  lowest.resize(stride(), '\0');
  std::string_view from_base = BaseBound(lowest, false);
  const auto it = added_.lower_bound(lowest);
  std::string_view from_added = it == added_.end() ? std::string_view() : std::string_view(*it);
  const auto matches = [&](std::string_view entry) {
    return !entry.empty() && entry.substr(0, key.size()) == key;
  };
  if (!matches(from_base)) from_base = {};
  if (!matches(from_added)) from_added = {};
  return Smaller(from_base, from_added);
}

std::string KeyIndex::First() const {
  const std::string_view from_base =
      base_.empty() ? std::string_view() : std::string_view(base_.data(), stride());
  const std::string_view from_added =
      added_.empty() ? std::string_view() : std::string_view(*added_.begin());
  return Smaller(from_base, from_added);
}

std::string KeyIndex::After(std::string_view entry) const {
  const std::string_view from_base = BaseBound(entry, true);
  const auto it = added_.upper_bound(entry);
  return Smaller(from_base, it == added_.end() ? std::string_view() : std::string_view(*it));
}

const std::vector<char>& KeyIndex::Merged() {
  if (added_.empty()) return base_;
  const std::size_t width = stride();
  std::vector<char> merged;
  merged.reserve(base_.size() + added_.size() * width);
  std::size_t at = 0;
  for (const std::string& entry : added_) {
    while (at < base_.size() && std::memcmp(base_.data() + at, entry.data(), width) < 0) {
      merged.insert(merged.end(), base_.begin() + static_cast<std::ptrdiff_t>(at),
                    base_.begin() + static_cast<std::ptrdiff_t>(at + width));
      at += width;
    }
    merged.insert(merged.end(), entry.begin(), entry.end());
  }
  merged.insert(merged.end(), base_.begin() + static_cast<std::ptrdiff_t>(at), base_.end());
  base_ = std::move(merged);
  added_.clear();
  return base_;
}

}  // namespace xfer
