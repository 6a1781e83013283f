// The pieces of the index file format (index_file_format.md) shared by the code that builds,
// reads and rewrites an index file: the header, the digest and the reading of the data file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xfer {

inline constexpr std::size_t kIndexHeaderSize = 48;
// Bytes read from a file at a time when streaming through it: small enough that a block is still
// in the processor's cache when its records are digested and their keys taken.
inline constexpr std::size_t kIndexScanBytes = std::size_t{1} << 19;

// A 64-bit digest of a stream of bytes, the same whatever pieces the stream is handed in: four
// lanes of 8-byte words side by side, so that the multiplications do not wait on one another.
class StreamDigest {
 public:
  explicit StreamDigest(std::uint64_t seed = 0);
  void Update(const char* bytes, std::size_t count);
  std::uint64_t Finish() const;

  static std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
    return hash ^ (hash >> 31);
  }

 private:
  void Block(const char* bytes);  // 32 bytes

  std::uint64_t seed_;
  std::uint64_t lanes_[4];
  std::uint64_t count_ = 0;
  char pending_[32];
  std::size_t pending_size_ = 0;
};

struct IndexHeader {
  std::uint32_t record_length = 0;
  std::uint64_t records = 0;
  std::uint64_t data_digest = 0;
  std::uint64_t body_digest = 0;

  std::string Encode() const;
  // Empty when `bytes` is not a header (too short, other magic).
  static std::optional<IndexHeader> Decode(std::string_view bytes);
};

// The body digest: the key table's digest, then each key's entries' digest, mixed in turn.
std::uint64_t BodyDigest(std::uint64_t key_table_digest, const std::vector<std::uint64_t>& keys);

// What a pass over the data file found: its whole records (up to a limit) and their digest.
struct DataScan {
  std::uint64_t records = 0;
  std::uint64_t digest = 0;
  bool readable = true;
};

// Bytes of room kept after the records of a block, so that a reader may copy in 8-byte steps.
inline constexpr std::size_t kScanBlockSlack = 8;

// Reads the whole records of `path` (at most `limit`) in large blocks, handing each block to
// take(bytes, record_count, records_before); kScanBlockSlack bytes after a block's records may be
// read. A missing file reads as empty.
template <typename Take>
DataScan ScanDataFile(const std::filesystem::path& path, std::uint32_t record_length,
                      std::uint64_t limit, Take&& take) {
  DataScan scan;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    scan.readable = !std::filesystem::exists(path);
    return scan;
  }
  if (record_length == 0) return scan;
  StreamDigest digest;
  const std::size_t block_records = std::max<std::size_t>(1, kIndexScanBytes / record_length);
  std::vector<char> block(block_records * record_length + kScanBlockSlack);
  while (in && scan.records < limit) {
    const std::uint64_t wanted = std::min<std::uint64_t>(block_records, limit - scan.records);
    in.read(block.data(), static_cast<std::streamsize>(wanted * record_length));
    const std::size_t records = static_cast<std::size_t>(in.gcount()) / record_length;
    if (records == 0) break;
    digest.Update(block.data(), records * record_length);
    take(block.data(), records, scan.records);
    scan.records += records;
  }
  if (in.bad()) scan.readable = false;
  scan.digest = digest.Finish();
  return scan;
}

}  // namespace xfer
