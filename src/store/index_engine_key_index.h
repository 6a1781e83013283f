// The sorted entries of one key of an index.
//
// An entry is the key's bytes (exactly the key length) followed by the record number as 4 bytes,
// most significant first, so that comparing whole entries byte by byte orders them by key and
// then by record number. The entries written in the index file are searched there, through the
// reader's page cache; entries inserted since the file was written are kept in a sorted set and
// merged into every answer until the file is written again.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "store/index_engine_reader.h"

namespace xfer {

class KeyIndex {
 public:
  using Added = std::set<std::string, std::less<>>;

  explicit KeyIndex(int key_length = 0) : key_length_(key_length) {}

  int key_length() const { return key_length_; }
  std::size_t stride() const { return static_cast<std::size_t>(key_length_) + 4; }

  // The entries held in the file: `count` sorted entries from `offset`, read through `reader`
  // (which must outlive their use). Forgets the inserted entries.
  void SetStored(IndexReader* reader, std::uint64_t offset, std::uint64_t count);
  std::uint64_t stored_offset() const { return offset_; }
  std::uint64_t stored_count() const { return count_; }

  // Adds the key of a record. REQUIRES: key.size() == key_length().
  void Insert(std::string_view key, std::uint32_t record);
  const Added& added() const { return added_; }

  // The first entry whose key equals `key` (padded or cut by the caller), or empty.
  std::string FindFirst(std::string_view key) const;
  // The first entry of the index, or empty.
  std::string First() const;
  // The first entry after `entry` in order, or empty.
  std::string After(std::string_view entry) const;

  static std::uint32_t RecordOf(std::string_view entry);
  static void PutRecord(char* at, std::uint32_t record);

 private:
  // The stored entry at `place`, or empty when it cannot be read.
  std::string Stored(std::uint64_t place) const;
  // The first stored entry not below `entry` (strictly above when `after`), or empty.
  std::string StoredBound(std::string_view entry, bool after) const;

  int key_length_;
  IndexReader* reader_ = nullptr;
  std::uint64_t offset_ = 0;
  std::uint64_t count_ = 0;
  Added added_;
};

}  // namespace xfer
