// The files of one Tinfor C91 company and how their records are read.
//
// A Tinfor company keeps its books in files without extension in one data folder, each named by
// the company number (three characters) and a fixed name: "010asie" is the journal of company
// 010. Every file starts with a header that nothing reads, followed by fixed-length records from
// a fixed byte; bytes after the last whole record are ignored.
//
// The files are only read: a missing file reads as empty and nothing is ever written into the
// Tinfor folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "frame/block_scan.h"

namespace xfer {

struct TinforLayout {
  std::string_view name;       // file name after the company number, lower case
  std::uint64_t first_offset;  // 0-based offset of the first record
  std::size_t record_length;
};

// Journal, chart, balances carried forward, address data, VAT book, fixed assets, locations.
inline constexpr TinforLayout kAsie{"asie", 128, 80};
inline constexpr TinforLayout kPcta{"pcta", 128, 56};
inline constexpr TinforLayout kAcum{"acum", 127, 184};
inline constexpr TinforLayout kCpac{"cpac", 128, 348};
inline constexpr TinforLayout kLiva{"liva", 127, 320};
inline constexpr TinforLayout kInve{"inve", 128, 192};
inline constexpr TinforLayout kMgr3{"mgr3", 127, 36};

// One Tinfor company: its folder and its three-character number.
struct TinforCompany {
  std::filesystem::path folder;
  std::string number;

  // folder / (number + layout.name).
  std::filesystem::path PathOf(const TinforLayout& layout) const;
};

// A company number names files of its folder only: it is not empty and holds no path separator
// or NUL byte.
bool ValidCompanyNumber(std::string_view number);

// Bytes of source records read in one block.
inline constexpr std::size_t kTinforBlockBudget = 1 << 20;

// Whole records of a file of `file_size` bytes, and the bytes of a record cut short at its end.
struct RecordCount {
  std::uint64_t whole = 0;
  std::uint64_t trailing = 0;
};
RecordCount CountRecords(std::uint64_t file_size, const TinforLayout& layout);

// Calls `each` with every whole record of `file` (laid out as `layout`) in blocks, and `progress`
// after each block with the number of records read so far. Returns the number of records read.
std::int64_t ForEachRecord(SourceFile& file, const TinforLayout& layout,
                           const std::function<void(std::string_view record)>& each,
                           const ScanProgress& progress = {});

}  // namespace xfer
