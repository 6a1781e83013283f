// The sorted entries of one key of an index.
//
// An entry is the key's bytes (exactly the key length) followed by the record number as 4 bytes,
// most significant first, so that comparing whole entries byte by byte orders them by key and
// then by record number. The entries built or loaded at once lie in one sorted flat array; entries
// inserted afterwards go into a sorted set and are merged into the array when the index is saved.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace xfer {

class KeyIndex {
 public:
  explicit KeyIndex(int key_length = 0) : key_length_(key_length) {}

  int key_length() const { return key_length_; }
  std::size_t stride() const { return static_cast<std::size_t>(key_length_) + 4; }
  std::size_t size() const { return base_.size() / stride() + added_.size(); }

  // Sorts `entries` (a run of whole entries in any order) and makes them the index's entries.
  void Build(std::vector<char> entries);
  // Takes entries already sorted (from an index file).
  void Adopt(std::vector<char> sorted_entries) {
    base_ = std::move(sorted_entries), added_.clear();
  }

  // Adds the key of a record. REQUIRES: key.size() == key_length().
  void Insert(std::string_view key, std::uint32_t record);

  // The first entry whose key equals `key` (padded or cut by the caller), or empty.
  std::string FindFirst(std::string_view key) const;
  // The first entry of the index, or empty.
  std::string First() const;
  // The first entry after `entry` in order, or empty.
  std::string After(std::string_view entry) const;

  // Merges the inserted entries into the flat array and returns it (sorted).
  const std::vector<char>& Merged();

  static std::uint32_t RecordOf(std::string_view entry);
  static void PutRecord(char* at, std::uint32_t record);

 private:
  // The first entry of the flat array not below `entry` (strictly above when `after`).
  std::string_view BaseBound(std::string_view entry, bool after) const;

  int key_length_;
  std::vector<char> base_;
  std::set<std::string, std::less<>> added_;
};

}  // namespace xfer
