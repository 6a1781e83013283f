/*
 * Reads Golden++ block files. The constructor checks the header for a usable block size and record
 * length, and records a Spanish fault otherwise. Only when the header is usable does it set up a
 * SourcePass whose records are whole blocks, starting after the header block. Run skips blocks
 * marked unused and hands each non-empty record to the sink, padding short records with zero
 * bytes.
 */
#include "converters/golden/golden_block_file.h"

#include "store/codecs.h"

namespace xfer::golden {

namespace {

constexpr std::size_t kHeaderBytes = 28;      // up to the record length
constexpr std::size_t kRecordsStart = 6;      // first record of a block
constexpr std::size_t kInUseByte = 7;         // 0 or 255: the block is not in use
constexpr std::size_t kBlockBudget = 1 << 20;  // bytes of blocks read at once

}  // namespace

GoldenBlockFile::GoldenBlockFile(UserPort& port, const std::filesystem::path& path,
                                 GoldenRecordLayout layout)
    : file_(path), layout_(layout) {
  // An empty file leaves neither a fault nor a pass, so Begin answers false and Run returns 0.
  if (file_.size() == 0) return;
  const std::string header = file_.Read(0, kHeaderBytes);
  if (header.size() < kHeaderBytes) {
    fault_ = "cabecera incompleta";
    return;
  }
  // Byte 9 counts units of 256 bytes: a value of 4 gives 1024-byte blocks.
  block_size_ = static_cast<unsigned char>(header[9]) * std::size_t{256};
  const std::int32_t length = UnpackLong(std::string_view(header).substr(24));
  record_length_ = length > 0 ? static_cast<std::size_t>(length) : 0;
  if (block_size_ == 0) {
    fault_ = "tamaño de bloque 0";
  } else if (record_length_ == 0) {
    fault_ = length < 0 ? "longitud de registro negativa" : "longitud de registro 0";
  } else if (kRecordsStart + record_length_ > block_size_) {
    fault_ = "registros de " + std::to_string(record_length_) + " bytes en bloques de " +
             std::to_string(block_size_);
  }
  if (!fault_.empty()) return;
  // A start offset of one block skips the header block. The budget is raised to at least one block
  // so that a large block still fits.
  blocks_.emplace(port, file_, SourceLayout{.start_offset = block_size_, .record_length = block_size_},
                  std::max(kBlockBudget, block_size_));
}

std::uint64_t GoldenBlockFile::trailing_bytes() const {
  return blocks_ ? blocks_->trailing_bytes() : 0;
}

bool GoldenBlockFile::Begin(std::string_view status) { return blocks_ && blocks_->Begin(status); }

std::int64_t GoldenBlockFile::Run(const GoldenSink& sink) {
  if (!blocks_) return 0;
  // For example, 1024-byte blocks with 50-byte records give (1024 - 6) / 50 = 20 places, leaving
  // 18 bytes unused.
  const std::size_t places = (block_size_ - kRecordsStart) / record_length_;
  const bool padded = record_length_ < layout_.min_length;
  // One buffer is reused for every short record. Each copy overwrites only the first record_length
  // bytes, so the padding stays zero.
  std::string record(padded ? layout_.min_length : 0, '\0');
  std::int64_t handed = 0;
  blocks_->Run({[&](std::string_view block) {
    const auto in_use = static_cast<unsigned char>(block[kInUseByte]);
    if (in_use == 0 || in_use == 255) return;
    for (std::size_t r = 0; r < places; ++r) {
      const std::string_view place = block.substr(kRecordsStart + r * record_length_, record_length_);
      // A key offset beyond the record, or a key starting with byte 0, marks the place as empty.
      if (layout_.key_offset >= place.size() || place[layout_.key_offset] == '\0') continue;
      if (padded) {
        place.copy(record.data(), place.size());
        sink(record);
      } else {
        sink(place);
      }
      ++handed;
    }
  }});
  return handed;
}

}  // namespace xfer::golden
