// One pass over a source file: the file is read once, in blocks of whole records (block_scan.h:
// fixed records or text lines), every record is handed to the pass's sinks in order, and the
// gauge moves after each block. Memory is bounded by the block budget, never by the size of the
// file.
//
//   SourceFile file(path);                                    // read-only; missing reads empty
//   SourcePass pass(port, file, {.start_offset = 128, .record_length = 80});
//   if (pass.Begin("Convertiendo Diario")) {                  // false: no record to read
//     pass.Run({[&](std::string_view record) { ... }});       // one sink or several
//   }
//
//   TextLines lines(file, 390);                               // any other record source
//   SourcePass pass(port, lines, 20000);
//
// Fixed records are read from `start_offset` (after the first record with `skip_first_record`); a
// trailing fragment shorter than a record is not handed on (trailing_bytes() tells how long it
// is). With `skip_deleted` (dBase) a record whose first byte is '*' is not handed on either, but
// counts as read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "frame/block_scan.h"
#include "platform/source_file.h"
#include "store/user_port.h"

namespace xfer {

// Called with each live record, exactly record_length bytes, valid until the call returns.
using RecordSink = std::function<void(std::string_view record)>;
// Called after each block, once every sink has seen its records.
using BlockEnd = std::function<void()>;

class SourcePass {
 public:
  // The fixed records of `file` as `layout` places them. The gauge counts `gauge_total` records
  // when given, else the whole records of the file. REQUIRES: `file` outlives the pass.
  SourcePass(UserPort& port, SourceFile& file, SourceLayout layout,
             std::size_t block_budget = std::size_t{1} << 20, std::int64_t gauge_total = -1);
  // The records of `source`, the gauge counting in its units. REQUIRES: `source` outlives the
  // pass.
  SourcePass(UserPort& port, RecordSource& source, std::size_t block_budget = std::size_t{1} << 20);

  // Records of the file in the gauge's units (fixed records: whole records, deleted ones
  // included) and the bytes of a fixed record cut short at its end.
  std::int64_t total() const { return source_.total(); }
  std::uint64_t trailing_bytes() const { return fixed_ ? fixed_->trailing_bytes() : 0; }

  // With records: resets the gauge, shows `status` (unless empty) and answers true. Without:
  // answers false, showing nothing.
  bool Begin(std::string_view status);

  // Reads the file from its first record (every Run: a pass may be run twice, as for a chart
  // whose levels are counted before it is written), handing every live record to each sink in turn and calling `block_end` after
  // each block; the gauge shows the records read of the total after each block. Blocks hold
  // RecordsPerBlock(budget, record length, `target_record_length`) records: a caller that builds
  // target records from them names the longest. Returns the records read. Throws StopProgram after
  // a block when a stop was asked for (stop_signal.h).
  std::int64_t Run(std::initializer_list<RecordSink> sinks, const BlockEnd& block_end = {},
                   std::size_t target_record_length = 0);

 private:
  UserPort& port_;
  std::optional<FixedRecords> fixed_;  // the source when made from a file and a layout
  RecordSource& source_;
  std::size_t budget_;
  std::int64_t gauge_total_;
};

}  // namespace xfer
