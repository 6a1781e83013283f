// dBase III tables, read only: the structure, single records and field look-up by name.
//
// File layout (little-endian; offsets from the start of the file):
//   0   1  version byte                       ignored
//   1   3  date of last update                ignored
//   4   4  record count, signed               kept
//   8   2  header length in bytes, signed     records begin here
//   10  2  record length in bytes, signed     deletion flag + fields
//   12 20  reserved
// then (header length - 32) / 32 field descriptors of 32 bytes: name in bytes 0-9 (NUL padded),
// width in byte 16 (unsigned); a descriptor starting with the terminator byte 13 ends them early
// (headers that some writers pad). Field types, decimals, memo and index files play no part: every
// field is text, taken byte for byte.
//
// Each record starts with its deletion flag ('*' deleted, blank live), then the fields in
// descriptor order without separators. A trailing end-of-file byte (26) or any fragment shorter
// than a record is ignored.
//
// Field 0 stands for the deletion flag (width 1, offset 0); field i (1..field_count) lies at
// offset 1 + the widths of the fields before it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frame/source_pass.h"
#include "platform/source_file.h"

namespace xfer {

struct DbfField {
  std::string name;  // exactly 10 bytes, NUL padding included; empty for field 0
  std::size_t width = 0;
  std::size_t offset = 0;  // from the deletion flag, which is at 0
  std::string value;       // `width` bytes: blanks until a record is read
};

// How a wanted name is compared with the stored 10-byte names.
enum class DbfMatch {
  kExact,   // the name followed by NUL: "COD" finds COD, not CODIGO
  kPrefix,  // the bare name: "TITULO" also finds TITULOS
};

class DbfTable {
 public:
  // Opens `path` read-only (matched without regard to case) and loads its structure.
  // A missing or empty file gives an empty table (no fields, record length 0).
  // Throws StopProgram naming the file when the header cannot describe the file: a file shorter
  // than the 12 bytes of the header, a header length below 32 or beyond the file, a record length
  // of zero or below, or fields that do not fit in the record length.
  explicit DbfTable(const std::filesystem::path& path);

  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;
  DbfTable(DbfTable&&) = default;
  DbfTable& operator=(DbfTable&&) = default;

  // True when the file has length 0 (a missing file included): callers skip such a table.
  bool empty() const { return source_.size() == 0; }
  std::uint64_t file_size() const { return source_.size(); }
  // The record count as the header states it (it may disagree with the file).
  std::int32_t record_count() const { return record_count_; }
  std::size_t header_length() const { return header_length_; }
  std::size_t record_length() const { return record_length_; }
  // Where the records lie, for a SourcePass over source(): deleted records are skipped.
  SourceLayout layout() const { return {header_length_, record_length_, true}; }
  // Whole records present in the file after the header.
  std::int64_t stored_records() const;
  // Number of fields, without the deletion flag.
  int field_count() const { return static_cast<int>(fields_.size()) - 1; }
  // Field 0 is the deletion flag; fields 1..field_count() follow.
  const DbfField& field(int index) const { return fields_.at(static_cast<std::size_t>(index)); }

  // Loads record n (counted from 1) into the fields' values, deleted records included (field 0
  // then holds '*'). n <= 0, or a record not wholly in the file, changes nothing and returns
  // false.
  bool ReadRecord(std::int64_t n);

  // The index of the last field whose name matches `name`, or `previous` when none does.
  int FindField(std::string_view name, DbfMatch match, int previous = 0) const;

  // The bytes of field `index` inside `record`, a whole record of this table (as the block scan
  // hands it on). Index 0 or below (a field that was not found) gives an empty text.
  std::string_view FieldText(std::string_view record, int index) const {
    if (index <= 0) return {};
    const DbfField& f = fields_.at(static_cast<std::size_t>(index));
    return record.substr(f.offset, f.width);
  }

  SourceFile& source() { return source_; }
  const SourceFile& source() const { return source_; }

 private:
  [[noreturn]] void Refuse(const std::string& why) const;

  SourceFile source_;
  std::int32_t record_count_ = 0;
  std::size_t header_length_ = 0;
  std::size_t record_length_ = 0;
  std::vector<DbfField> fields_;
};

// The value of a dBase numeric text: leading blanks skipped, an optional sign, digits with one
// decimal point; the first other character ends the number. No number gives 0.
double DbfNumber(std::string_view text);

}  // namespace xfer
