// One index open in the engine: the index file of a table, the data file it describes and the
// keys inserted since the file was last written. The entries are searched in the file itself,
// so memory does not grow with the table. The file format is described in index_file_format.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/index_engine_build.h"
#include "store/index_engine_key_index.h"
#include "store/index_engine_reader.h"
#include "store/table_index.h"
#include "store/table_slot.h"

namespace xfer {

class OpenIndex {
 public:
  // The index kept in `index_path` for the table loaded into `slot` (its keys and record length)
  // whose records are in `data_path`. Nothing is read yet.
  OpenIndex(std::filesystem::path index_path, std::filesystem::path data_path,
            const TableSlot& slot);
  OpenIndex(const OpenIndex&) = delete;
  OpenIndex& operator=(const OpenIndex&) = delete;

  // Checks the index file against the keys and the data file and opens it for searching: kOk, or
  // kMissing, kDamaged or kStale.
  IndexStatus Load();

  // Indexes every whole record of the data file by every key and writes the index file.
  // Returns false when the file cannot be written.
  bool Rebuild();

  // Writes the index file when inserts changed it. Returns false when it cannot be written.
  bool Save();

  // Adds the keys of a new record given as KeyText ("\" key 1 "\" key 2 ...), each key taken by
  // its length. Returns the record number given to it, or 0 when the text does not fit the keys.
  std::uint32_t Insert(std::string_view key_text);

  int key_count() const { return static_cast<int>(keys_.size()); }
  // REQUIRES: 1 <= key <= key_count().
  KeyIndex& key(int key) { return keys_[static_cast<std::size_t>(key - 1)]; }

  // The walk of FindRecord, FirstRecord and NextRecord: the key walked and the entry reached.
  int walk_key = 0;
  std::string walk_entry;

 private:
  std::string Describe() const;  // the key table as stored in the file
  // Opens the written file for searching: each key's entries after the key table.
  bool Attach(std::uint64_t records);
  // Writes the file anew with the inserted keys merged in, under the given data digest.
  bool Rewrite(std::uint64_t data_digest);

  std::filesystem::path index_path_;
  std::filesystem::path data_path_;
  std::uint32_t record_length_;
  std::vector<std::vector<KeyPart>> parts_;  // per key, by field position
  std::vector<KeyLayout> layouts_;
  std::vector<KeyIndex> keys_;
  IndexReader reader_;
  std::uint64_t record_count_ = 0;
  std::uint64_t added_bytes_ = 0;             // of the entries inserted since the file was written
  std::optional<std::uint64_t> data_digest_;  // of the data file, while no insert changed it
  bool changed_ = false;
};

}  // namespace xfer
