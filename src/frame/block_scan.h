// Block scan: a source file of fixed-length records turned into target records block by block.
//
// The source (a dBase table, or a plain file of fixed records after an optional header) is read
// from `start_offset` in blocks of whole records; each record goes to a rule that emits none, one
// or several target records into the block's output; the output of each block is handed on in one
// piece (normally one append to a Tabulon data file). Memory is bounded by the budget, never by
// the size of the source.
//
//   records per block = budget / max(source record length, target record length)  (at least 1)
//   block bytes       = records per block * source record length
//
// The last block is whatever remains; a trailing fragment shorter than a record (a dBase
// end-of-file byte, a cut record) produces nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/source_file.h"

namespace xfer {

struct BlockScanLayout {
  std::uint64_t start_offset = 0;        // header length of a dBase table, else 0 or a header size
  std::size_t record_length = 0;         // source record length; 0 reads nothing
  std::size_t target_record_length = 0;  // record length of the target table
  std::size_t budget = 63000;            // bytes of one input block (and of one output block)
  bool skip_deleted = false;             // dBase: skip records whose first byte is '*'
};

// The target records of one block, each of the target record length, blank-filled when added.
class BlockOutput {
 public:
  explicit BlockOutput(std::size_t record_length) : record_length_(record_length) {}

  // Adds a blank target record and returns its first byte; the record_length() bytes from there
  // stay valid until the next NewRecord or Add.
  char* NewRecord();
  // Adds a whole target record. REQUIRES: record.size() == record_length().
  void Add(std::string_view record);

  std::size_t record_length() const { return record_length_; }
  std::int64_t count() const { return static_cast<std::int64_t>(bytes_.size() / record_length_); }
  std::string_view bytes() const { return bytes_; }
  void Clear() { bytes_.clear(); }
  void Reserve(std::size_t records) { bytes_.reserve(records * record_length_); }

 private:
  std::size_t record_length_;
  std::string bytes_;
};

struct BlockScanCounts {
  std::int64_t read = 0;     // source records read, deleted ones included
  std::int64_t emitted = 0;  // target records handed on
};

// Called with each live source record (exactly record_length bytes) and the block's output.
using RecordRule = std::function<void(std::string_view record, BlockOutput& output)>;
// Called once per block with its target records (possibly none).
using BlockSink = std::function<void(std::string_view records)>;
// Called after each block with the source records read so far.
using ScanProgress = std::function<void(std::int64_t records_read)>;

// Scans `source` as described above. The sink is not called for a block without output.
BlockScanCounts BlockScan(SourceFile& source, const BlockScanLayout& layout, const RecordRule& rule,
                          const BlockSink& sink, const ScanProgress& progress = {});

}  // namespace xfer
