#include "store/index_engine_key_index.h"

#include <algorithm>
#include <cstring>
#include <future>

namespace xfer {

namespace {

// The first 8 bytes from `bytes` (fewer when `available` is smaller, then zeros) as a big-endian
// word, so that words compare as the bytes do.
std::uint64_t Word(const char* bytes, std::size_t available) {
  unsigned char buffer[8] = {};
  std::memcpy(buffer, bytes, std::min<std::size_t>(available, 8));
  std::uint64_t word = 0;
  for (unsigned char byte : buffer) word = (word << 8) | byte;
  return word;
}

// What the sort moves: the first 8 x Words bytes of a key as words, the record number and the
// entry's place, so that comparisons seldom touch the entries themselves.
template <int Words>
struct SortItem {
  std::uint64_t words[Words];
  std::uint32_t record;
  std::uint32_t index;
};

template <int Words>
std::vector<char> SortEntries(const std::vector<char>& entries, std::size_t key_length) {
  const std::size_t width = key_length + 4;
  const std::size_t count = entries.size() / width;
  const std::size_t in_words = std::min<std::size_t>(key_length, 8 * Words);
  const char* data = entries.data();
  std::vector<SortItem<Words>> items(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char* entry = data + i * width;
    for (int w = 0; w < Words; ++w) {
      const std::size_t from = 8 * static_cast<std::size_t>(w);
      items[i].words[w] = from < in_words ? Word(entry + from, in_words - from) : 0;
    }
    items[i].record = KeyIndex::RecordOf(std::string_view(entry, width));
    items[i].index = static_cast<std::uint32_t>(i);
  }
  const auto less = [data, width, in_words, key_length](const SortItem<Words>& a,
                                                        const SortItem<Words>& b) {
    for (int w = 0; w < Words; ++w) {
      if (a.words[w] != b.words[w]) return a.words[w] < b.words[w];
    }
    if (key_length > in_words) {
      const int order = std::memcmp(data + a.index * width + in_words,
                                    data + b.index * width + in_words, key_length - in_words);
      if (order != 0) return order < 0;
    }
    return a.record < b.record;
  };
  // Two halves sorted side by side, then merged.
  const auto middle = items.begin() + static_cast<std::ptrdiff_t>(count / 2);
  if (count >= (1 << 16)) {
    auto first_half =
        std::async(std::launch::async, [&] { std::sort(items.begin(), middle, less); });
    std::sort(middle, items.end(), less);
    first_half.get();
    std::inplace_merge(items.begin(), middle, items.end(), less);
  } else {
    std::sort(items.begin(), items.end(), less);
  }
  std::vector<char> sorted(count * width);
  char* out = sorted.data();
  for (const SortItem<Words>& item : items) {
    if (key_length > in_words) {
      std::memcpy(out, data + item.index * width, width);  // the words hold only the key's start
    } else {
      for (std::size_t b = 0; b < key_length; ++b) {
        out[b] = static_cast<char>(item.words[b / 8] >> (56 - 8 * (b % 8)));
      }
      KeyIndex::PutRecord(out + key_length, item.record);
    }
    out += width;
  }
  return sorted;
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
  const auto key_length = static_cast<std::size_t>(key_length_);
  added_.clear();
  // Tables are mostly written in the order of some key (a journal by entry and date): such a key
  // needs no sort at all.
  const std::size_t width = stride();
  bool sorted = true;
  for (std::size_t at = width; sorted && at + width <= entries.size(); at += width) {
    sorted = std::memcmp(entries.data() + at - width, entries.data() + at, width) < 0;
  }
  if (sorted) {
    base_ = std::move(entries);
  } else if (key_length <= 8) {
    base_ = SortEntries<1>(entries, key_length);
  } else if (key_length <= 16) {
    base_ = SortEntries<2>(entries, key_length);
  } else {
    base_ = SortEntries<3>(entries, key_length);
  }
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
