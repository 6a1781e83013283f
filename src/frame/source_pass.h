// One pass over a source file of fixed-length records: the file is read once, in blocks of whole
// records, every record is handed to the pass's sinks in order, and the gauge moves after each
// block. Memory is bounded by the block budget, never by the size of the file.
//
//   SourceFile file(path);                                    // read-only; missing reads empty
//   SourcePass pass(port, file, {.start_offset = 128, .record_length = 80});
//   if (pass.Begin("Convertiendo Diario")) {                  // false: no record to read
//     pass.Run({[&](std::string_view record) { ... }});       // one sink or several
//   }
//
// A file is read from `start_offset`; a trailing fragment shorter than a record is not handed on
// (trailing_bytes() tells how long it is). With `skip_deleted` (dBase) a record whose first byte
// is '*' is not handed on either, but counts as read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "frame/block_scan.h"
#include "platform/source_file.h"
#include "store/user_port.h"

namespace xfer {

struct SourceLayout {
  std::uint64_t start_offset = 0;  // header length of a dBase table, else a header size or 0
  std::size_t record_length = 0;   // 0 reads nothing
  bool skip_deleted = false;       // dBase: skip records whose first byte is '*'
};

// Called with each live record, exactly record_length bytes, valid until the call returns.
using RecordSink = std::function<void(std::string_view record)>;
// Called after each block, once every sink has seen its records.
using BlockEnd = std::function<void()>;

class SourcePass {
 public:
  // The gauge counts `gauge_total` records when given, else the whole records of the file.
  // REQUIRES: `file` outlives the pass.
  SourcePass(UserPort& port, SourceFile& file, SourceLayout layout,
             std::size_t block_budget = std::size_t{1} << 20, std::int64_t gauge_total = -1);

  // Whole records of the file (deleted ones included) and the bytes of a record cut short at its
  // end.
  std::int64_t total() const { return total_; }
  std::uint64_t trailing_bytes() const { return trailing_; }

  // With records: resets the gauge, shows `status` (unless empty) and answers true. Without:
  // answers false, showing nothing.
  bool Begin(std::string_view status);

  // Reads the file, handing every live record to each sink in turn and calling `block_end` after
  // each block; the gauge shows the records read of the total after each block. Returns the
  // records read. Throws StopProgram after a block when a stop was asked for (stop_signal.h).
  std::int64_t Run(std::initializer_list<RecordSink> sinks, const BlockEnd& block_end = {});

 private:
  UserPort& port_;
  SourceFile& file_;
  SourceLayout layout_;
  std::size_t budget_;
  std::int64_t total_ = 0;
  std::uint64_t trailing_ = 0;
  std::int64_t gauge_total_;
};

}  // namespace xfer
