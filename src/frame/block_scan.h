// Block scan: the records of a source file turned into target records block by block.
//
// A record source cuts the file into records; it is read in blocks, each record of a block goes to
// a rule that emits none, one or several target records into the block's output, and the output
// of each block is handed on in one piece (normally one append to a Tabulon data file). Memory is
// bounded by the budget and the longest record, never by the size of the source.
//
//   records per block = budget / max(source record length, target record length)  (at least 1)
//   block bytes       = records per block * source record length
//
// Record sources:
//   FixedRecords  fixed-length records from `start_offset` (a dBase header, a file header, or a
//                 first record that holds no data: `skip_first_record`); a trailing fragment
//                 shorter than a record (a dBase end-of-file byte, a cut record) is not handed on.
//   TextLines     lines of a text file, each ending with CR LF or a lone CR; the last line may
//                 lack its end. `nominal_length` bytes count as one line for the block size and
//                 for the gauge's total; a block is cut after its last line end, and a line longer
//                 than a block makes that block longer (never a line cut in two).
// A source gives records in file order, each valid until the next block is read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/source_file.h"

namespace xfer {

// Where fixed-length records lie in a file.
struct SourceLayout {
  std::uint64_t start_offset = 0;  // header length of a dBase table, else a header size or 0
  std::size_t record_length = 0;   // 0 reads nothing
  bool skip_deleted = false;       // dBase: skip records whose first byte is '*' (counted read)
  bool skip_first_record = false;  // the record at start_offset holds no data: not read at all
};

// The records of a source file, block by block.
class RecordSource {
 public:
  virtual ~RecordSource() = default;

  // The length that sizes blocks: a fixed record's length, a line's nominal length.
  virtual std::size_t record_length() const = 0;
  // The gauge's units: the records of the whole file (lines: its bytes per nominal length,
  // rounded up), and those consumed so far.
  virtual std::int64_t total() const = 0;
  virtual std::int64_t done() const = 0;

  // Reads the next block of about `bytes` bytes (at least one whole record) and sets `records` to
  // its live records in order. Returns the records read in the block (deleted ones included);
  // 0 when nothing is left.
  virtual std::int64_t NextBlock(std::size_t bytes, std::vector<std::string_view>& records) = 0;

  // The next block starts again at the first record.
  virtual void Rewind() = 0;
};

class FixedRecords : public RecordSource {
 public:
  // REQUIRES: `file` outlives the source.
  FixedRecords(SourceFile& file, SourceLayout layout);

  // Bytes of a record cut short at the end of the file.
  std::uint64_t trailing_bytes() const { return trailing_; }

  std::size_t record_length() const override { return layout_.record_length; }
  std::int64_t total() const override { return total_; }
  std::int64_t done() const override { return done_; }
  std::int64_t NextBlock(std::size_t bytes, std::vector<std::string_view>& records) override;
  void Rewind() override { done_ = 0; }

 private:
  SourceFile& file_;
  SourceLayout layout_;
  std::uint64_t first_ = 0;  // offset of the first record read
  std::int64_t total_ = 0;
  std::uint64_t trailing_ = 0;
  std::int64_t done_ = 0;
  std::string block_;
};

class TextLines : public RecordSource {
 public:
  // Lines from `start_offset`, handed on without their end. REQUIRES: `file` outlives the source;
  // nominal_length > 0.
  TextLines(SourceFile& file, std::size_t nominal_length, std::uint64_t start_offset = 0);

  std::size_t record_length() const override { return nominal_; }
  std::int64_t total() const override;
  std::int64_t done() const override;
  std::int64_t NextBlock(std::size_t bytes, std::vector<std::string_view>& records) override;
  void Rewind() override { next_ = start_; }

 private:
  SourceFile& file_;
  std::size_t nominal_;
  std::uint64_t start_;
  std::uint64_t next_;  // offset of the next line
  std::string block_;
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

// Records per block for `budget` bytes: budget / max(source, target record length), at least 1.
std::size_t RecordsPerBlock(std::size_t budget, std::size_t source_length,
                            std::size_t target_length);

// Called with each live source record and the block's output.
using RecordRule = std::function<void(std::string_view record, BlockOutput& output)>;
// Called once per block with its target records (possibly none).
using BlockSink = std::function<void(std::string_view records)>;
// Called after each block with the source records read so far.
using ScanProgress = std::function<void(std::int64_t records_read)>;

// Scans `source` into target records of `target_record_length`, as described above. The sink is
// not called for a block without output. Several tables at once: table_transfer.h.
BlockScanCounts BlockScan(RecordSource& source, std::size_t target_record_length,
                          std::size_t budget, const RecordRule& rule, const BlockSink& sink,
                          const ScanProgress& progress = {});

}  // namespace xfer
