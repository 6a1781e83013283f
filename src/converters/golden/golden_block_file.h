// The block-structured files of Golden++ (accounts, movements, VAT, additional data).
//
// A file is a sequence of blocks of B bytes. Block 0 is the header: its byte 9 times 256 is B,
// the little-endian 32-bit integer at byte 24 the record length L. Blocks 1, 2, ... follow at
// offsets k * B; a block whose byte 7 is 0 or 255 is not in use. Record r of a used block starts
// at byte 6 + r * L of the block; only records lying wholly inside their block are read, and a
// last block cut short by the end of the file is not read (trailing_bytes() tells). A record whose
// key field starts with a byte 0 is empty.
//
//   GoldenBlockFile movements(port, path, {.key_offset = 7, .min_length = 64});
//   if (!movements.fault().empty()) ...                      // a header that cannot be read
//   if (movements.Begin("Convertiendo Diario")) movements.Run([&](std::string_view record) {...});
//
// The file is read through a SourcePass whose records are the blocks: memory is bounded by its
// block budget, never by the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frame/source_pass.h"
#include "platform/source_file.h"
#include "store/user_port.h"

namespace xfer::golden {

struct GoldenRecordLayout {
  std::size_t key_offset = 0;  // where the key field starts in a record
  // The bytes the converter reads of a record: a shorter record is handed on padded with bytes 0.
  std::size_t min_length = 0;
};

// Called with each non-empty record of a used block, at least min_length bytes.
using GoldenSink = std::function<void(std::string_view record)>;

class GoldenBlockFile {
 public:
  // Opens `path` read-only (a missing file reads as empty) and reads its header.
  GoldenBlockFile(UserPort& port, const std::filesystem::path& path, GoldenRecordLayout layout);

  // Why the header cannot be used (block size or record length 0, a record longer than a
  // block), in Spanish; empty when it can, or when the file is empty.
  const std::string& fault() const { return fault_; }
  std::size_t block_size() const { return block_size_; }
  std::size_t record_length() const { return record_length_; }
  const SourceFile& file() const { return file_; }
  // Bytes of a last block cut short by the end of the file.
  std::uint64_t trailing_bytes() const;

  // With blocks to read: resets the gauge, shows `status` and answers true; else false.
  bool Begin(std::string_view status);

  // Hands every non-empty record of every used block to `sink`, in file order; the gauge
  // follows the blocks read. Returns the records handed on. Throws StopProgram as SourcePass::Run.
  std::int64_t Run(const GoldenSink& sink);

 private:
  SourceFile file_;
  GoldenRecordLayout layout_;
  std::size_t block_size_ = 0;
  std::size_t record_length_ = 0;
  std::string fault_;
  std::optional<SourcePass> blocks_;  // when the header can be used
};

}  // namespace xfer::golden
