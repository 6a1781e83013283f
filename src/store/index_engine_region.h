// Writing the entries of one key to its region of an index file (index_file_format.md).
#pragma once

#include <cstdint>
#include <fstream>
#include <vector>

#include "store/index_engine_format.h"

namespace xfer {

// The bytes of entries gathered before they are written to an index file.
inline constexpr std::size_t kIndexWriteBytes = std::size_t{1} << 20;

// Writes one key's entries, in order, to its region of the index file and digests them.
class RegionWriter {
 public:
  // The region starting at byte `start` of `out`, which must outlive the writer.
  RegionWriter(std::fstream& out, std::uint64_t start) : out_(&out), start_(start), at_(start) {}

  void Append(const char* bytes, std::size_t count);
  void Flush();
  // Makes the region empty again.
  void Restart();
  std::uint64_t start() const { return start_; }
  std::uint64_t size() const { return at_ - start_ + buffer_.size(); }
  // Flushes and returns the digest of the region's entries.
  std::uint64_t Finish();

 private:
  void Write(const char* bytes, std::size_t count);

  std::fstream* out_;
  std::uint64_t start_;
  std::uint64_t at_;
  std::vector<char> buffer_;
  StreamDigest digest_;
};

}  // namespace xfer
