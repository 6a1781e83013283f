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
#include <string>
#include <string_view>

#include "frame/source_pass.h"
#include "platform/source_file.h"
#include "store/user_port.h"

namespace xfer::tinfor {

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

// The Tinfor file of `layout`, opened read-only, for one pass over its records (SourcePass).
class TinforPass : private SourceFile, public SourcePass {
 public:
  TinforPass(UserPort& port, const TinforCompany& company, const TinforLayout& layout)
      : SourceFile(company.PathOf(layout)),
        SourcePass(port, *this,
                   {.start_offset = layout.first_offset, .record_length = layout.record_length},
                   kTinforBlockBudget) {}
};

}  // namespace xfer::tinfor
