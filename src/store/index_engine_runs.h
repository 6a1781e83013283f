// Sorted runs of one key's entries while an index file is built (index_file_format.md): the
// temporary file that holds them beside the index and their merge into the key's region.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "store/index_engine_region.h"
#include "store/index_engine_scratch.h"

namespace xfer {

// `count` entries from byte `offset` of the run file, sorted.
struct Run {
  std::uint64_t offset = 0;
  std::uint64_t count = 0;
};

// The temporary file of sorted runs beside the index, created on first use and removed with
// this object.
class RunFile {
 public:
  explicit RunFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~RunFile();
  RunFile(const RunFile&) = delete;
  RunFile& operator=(const RunFile&) = delete;

  // Appends `count` bytes and returns where they start.
  std::uint64_t Append(const char* bytes, std::size_t count);
  // Reads `count` bytes from `offset`; false when they cannot be read.
  bool Read(std::uint64_t offset, char* to, std::size_t count);
  bool good() const { return !created_ || static_cast<bool>(file_); }

 private:
  std::filesystem::path path_;
  std::fstream file_;
  bool created_ = false;
  std::uint64_t size_ = 0;
};

// Merges the sorted `runs` of one key, of entries of `width` bytes, into `region`, the merged
// entries digested and written in a second thread while the next are merged. The runs are read
// into `reads` (about 2 MiB, at least 64 KiB a run) and merged into `merged` (2 MiB). Returns
// false when the run file cannot be read. REQUIRES: `runs` is not empty.
bool MergeRuns(RunFile& runs_file, const std::vector<Run>& runs, std::size_t width,
               RegionWriter& region, Scratch& reads, Scratch& merged);

}  // namespace xfer
