#include "frame/block_scan.h"

#include <algorithm>

#include "store/field_text.h"

namespace xfer {

char* BlockOutput::NewRecord() {
  bytes_.append(record_length_, ' ');
  return bytes_.data() + bytes_.size() - record_length_;
}

void BlockOutput::Add(std::string_view record) { bytes_.append(record.substr(0, record_length_)); }

BlockScanCounts BlockScan(SourceFile& source, const BlockScanLayout& layout, const RecordRule& rule,
                          const BlockSink& sink, const ScanProgress& progress) {
  BlockScanCounts counts;
  const std::size_t length = layout.record_length;
  if (length == 0 || layout.target_record_length == 0) return counts;
  const std::size_t per_block =
      std::max<std::size_t>(1, layout.budget / std::max(length, layout.target_record_length));
  std::uint64_t block_bytes = per_block * length;

  BlockOutput output(layout.target_record_length);
  output.Reserve(per_block);
  std::string block;
  for (std::uint64_t offset = layout.start_offset; offset < source.size(); offset += block_bytes) {
    block_bytes = std::min<std::uint64_t>(block_bytes, source.size() - offset);
    source.Read(offset, static_cast<std::size_t>(block_bytes), block);
    const std::size_t records = block.size() / length;
    if (records == 0) break;
    output.Clear();
    for (std::size_t r = 0; r < records; ++r) {
      const std::string_view record(block.data() + r * length, length);
      if (layout.skip_deleted && record[0] == '*') continue;
      rule(record, output);
    }
    counts.read += static_cast<std::int64_t>(records);
    if (output.count() > 0) {
      sink(output.bytes());
      counts.emitted += output.count();
    }
    if (progress) progress(counts.read);
  }
  return counts;
}

}  // namespace xfer
