/*
 * Gathers one key's entries in a buffer of up to kIndexWriteBytes and writes them at rising
 * offsets from the region start, digesting every appended byte in order.
 */
#include "store/index_engine_region.h"

namespace xfer {

void RegionWriter::Append(const char* bytes, std::size_t count) {
  digest_.Update(bytes, count);
  if (buffer_.size() + count > kIndexWriteBytes) Flush();
  // A large piece goes straight to the file only when nothing is buffered, which keeps the bytes
  // in order.
  if (buffer_.empty() && count >= kIndexWriteBytes / 2) {
    Write(bytes, count);
  } else {
    buffer_.insert(buffer_.end(), bytes, bytes + count);
  }
}

void RegionWriter::Flush() {
  Write(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void RegionWriter::Restart() {
  buffer_.clear();
  at_ = start_;
  // The digest restarts too, so it covers only the bytes appended after the restart.
  digest_ = StreamDigest();
}

std::uint64_t RegionWriter::Finish() {
  Flush();
  return digest_.Finish();
}

void RegionWriter::Write(const char* bytes, std::size_t count) {
  if (count == 0) return;
  out_->seekp(static_cast<std::streamoff>(at_));
  out_->write(bytes, static_cast<std::streamsize>(count));
  at_ += count;
}

}  // namespace xfer
