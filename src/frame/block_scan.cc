/*
 * Implements the block scan. A record source reads a bounded slice of the file into its own buffer
 * and cuts it into views. BlockScan passes each view to the rule, which writes target records into
 * one reused BlockOutput, and each block's output reaches the sink in a single call. The views
 * point into the source's buffer, so they must be used before the next NextBlock.
 */
#include "frame/block_scan.h"

#include <algorithm>
#include <cstring>

namespace xfer {

namespace {

// Rounded up: a part of a nominal line counts as one.
std::int64_t Units(std::uint64_t bytes, std::size_t unit) {
  // 250 bytes at a unit of 100 give 3.
  return static_cast<std::int64_t>((bytes + unit - 1) / unit);
}

}  // namespace

FixedRecords::FixedRecords(SourceFile& file, SourceLayout layout) : file_(file), layout_(layout) {
  // With start 97, record length 50 and a skipped first record, reading starts at 147. A 400-byte
  // file then holds 5 records and 3 trailing bytes.
  first_ = layout_.start_offset + (layout_.skip_first_record ? layout_.record_length : 0);
  if (layout_.record_length > 0 && file_.size() > first_) {
    const std::uint64_t bytes = file_.size() - first_;
    total_ = static_cast<std::int64_t>(bytes / layout_.record_length);
    trailing_ = bytes % layout_.record_length;
  }
}

std::int64_t FixedRecords::NextBlock(std::size_t bytes, std::vector<std::string_view>& records) {
  records.clear();
  const std::size_t length = layout_.record_length;
  if (done_ >= total_) return 0;
  // At least one record is read even when the byte budget is smaller than a record.
  const std::int64_t wanted = std::max<std::int64_t>(1, static_cast<std::int64_t>(bytes / length));
  const std::int64_t count = std::min(wanted, total_ - done_);
  file_.Read(first_ + static_cast<std::uint64_t>(done_) * length,
             static_cast<std::size_t>(count) * length, block_);
  // A short read yields only its whole records. Deleted records count in got even though they are
  // not handed on.
  const std::int64_t got = static_cast<std::int64_t>(block_.size() / length);
  for (std::int64_t r = 0; r < got; ++r) {
    const std::string_view record(block_.data() + r * length, length);
    if (layout_.skip_deleted && record[0] == '*') continue;
    records.push_back(record);
  }
  done_ += got;
  if (got < count) total_ = done_;  // the file ended sooner than its size said
  return got;
}

TextLines::TextLines(SourceFile& file, std::size_t nominal_length, std::uint64_t start_offset)
    : file_(file), nominal_(nominal_length), start_(start_offset), next_(start_offset) {}

std::int64_t TextLines::total() const {
  return file_.size() > start_ ? Units(file_.size() - start_, nominal_) : 0;
}

std::int64_t TextLines::done() const {
  return next_ > start_ ? Units(next_ - start_, nominal_) : 0;
}

std::int64_t TextLines::NextBlock(std::size_t bytes, std::vector<std::string_view>& records) {
  records.clear();
  if (next_ >= file_.size()) return 0;
  // The block ends after its last line end; the byte after a CR must be in it to tell whether
  // a LF belongs to that end, so the last byte of a block that does not reach the file's end is
  // not searched. No line end: a longer block.
  std::size_t want = std::max<std::size_t>(bytes, 2);
  std::size_t cut = 0;
  for (;;) {
    file_.Read(next_, want, block_);
    const bool at_end = next_ + block_.size() >= file_.size();
    if (at_end) {
      cut = block_.size();
      break;
    }
    // Searching from size() - 2 keeps the byte after the found CR inside the block. For a block
    // "ab\r\ncd\r" short of the file's end, the final CR is skipped and the first gives cut 4.
    // "cd\r" is then read again with the next block.
    const auto last = block_.find_last_of('\r', block_.size() - 2);
    if (last != std::string::npos) {
      cut = last + 1 + (block_[last + 1] == '\n' ? 1 : 0);
      break;
    }
    // Doubling goes on until such a CR fits or the file's end is reached, so a long line is never
    // cut in two.
    want *= 2;
  }
  const char* data = block_.data();
  std::size_t pos = 0;
  while (pos < cut) {
    const void* found = std::memchr(data + pos, '\r', cut - pos);
    const std::size_t end =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : cut;
    records.emplace_back(data + pos, end - pos);
    pos = end + 1;
    // A LF is taken only right after a CR; a lone LF stays inside the line. A CR as the last byte
    // ends the loop without producing an empty line.
    if (found && pos < cut && data[pos] == '\n') ++pos;
  }
  next_ += cut;
  return static_cast<std::int64_t>(records.size());
}

char* BlockOutput::NewRecord() {
  bytes_.append(record_length_, ' ');
  return bytes_.data() + bytes_.size() - record_length_;
}

// Input longer than the record length is cut to it.
void BlockOutput::Add(std::string_view record) { bytes_.append(record.substr(0, record_length_)); }

std::size_t RecordsPerBlock(std::size_t budget, std::size_t source_length,
                            std::size_t target_length) {
  // With budget 65536, source 100 and target 300 bytes, a block holds 218 records. The floor of 1
  // on widest avoids dividing by zero.
  const std::size_t widest = std::max<std::size_t>({source_length, target_length, 1});
  return std::max<std::size_t>(1, budget / widest);
}

BlockScanCounts BlockScan(RecordSource& source, std::size_t target_record_length,
                          std::size_t budget, const RecordRule& rule, const BlockSink& sink,
                          const ScanProgress& progress) {
  BlockScanCounts counts;
  const std::size_t length = source.record_length();
  // A zero length would make every block empty, so nothing is read and the counts stay 0.
  if (length == 0 || target_record_length == 0) return counts;
  const std::size_t per_block = RecordsPerBlock(budget, length, target_record_length);

  BlockOutput output(target_record_length);
  output.Reserve(per_block);
  std::vector<std::string_view> records;
  records.reserve(per_block);
  // The loop ends when NextBlock returns 0. A block whose records were all deleted still adds to
  // read and reports progress.
  while (const std::int64_t read = source.NextBlock(per_block * length, records)) {
    output.Clear();
    for (const std::string_view record : records) rule(record, output);
    counts.read += read;
    if (output.count() > 0) {
      sink(output.bytes());
      counts.emitted += output.count();
    }
    if (progress) progress(counts.read);
  }
  return counts;
}

}  // namespace xfer
