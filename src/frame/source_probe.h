// Probes: how sure a converter is that its package wrote a folder or file, and what to pass to it.
//
// A probe only reads, as every source reader: names in a folder (without regard to case), a few
// header bytes, record lengths that divide a file's size, a dBase header, the table names of an
// Access database. It never reads a whole file and never writes. It answers kNone for anything it
// cannot read; it never throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xfer {

enum class Certainty { kNone, kWeak, kStrong };

// "none", "weak", "strong".
std::string_view CertaintyText(Certainty certainty);

struct Probe {
  Certainty certainty = Certainty::kNone;
  // Short texts saying what was found: "EMPRESA.DBF con 3 empresas".
  std::vector<std::string> reasons{};
  // The converter's arguments that convert what was found, without its name:
  // {"--source", PATH, "--company", "01"}.
  std::vector<std::string> arguments{};
};

// Given a folder or a file, answers the probe of one converter.
using ProbeFunction = std::function<Probe(const std::filesystem::path& path)>;

// The folder a probe looks in: `path` itself when it is a folder, else the folder of the file.
std::filesystem::path ProbeFolder(const std::filesystem::path& path);

// The regular file `name` of `folder`, matched without regard to case; empty when none.
std::optional<std::filesystem::path> FindFileNamed(const std::filesystem::path& folder,
                                                   std::string_view name);

// Names of the regular files of `folder` that start with `prefix` and end with `suffix`, both
// without regard to case, in text order.
std::vector<std::string> FileNamesLike(const std::filesystem::path& folder,
                                       std::string_view prefix, std::string_view suffix = {});

// Names of the subfolders of `folder` that start with `prefix` (without regard to case), in text
// order.
std::vector<std::string> FolderNamesLike(const std::filesystem::path& folder,
                                         std::string_view prefix);

// At most `limit` bytes from the start of `file`; fewer when it is shorter, none when it cannot be
// read.
std::string ReadHead(const std::filesystem::path& file, std::size_t limit);

// The size of `file`; 0 when it is missing or unreadable.
std::uintmax_t FileSizeOf(const std::filesystem::path& file);

// True when `size` is a header of `header` bytes followed by whole records of `record_length`,
// at least one of them.
bool RecordsFit(std::uintmax_t size, std::uintmax_t header, std::uintmax_t record_length);

// What a dBase III header tells, when it describes its file.
struct DbfHead {
  std::int32_t record_count = 0;
  std::size_t header_length = 0;
  std::size_t record_length = 0;
  std::vector<std::string> field_names{};  // in order, without padding
};

// The header of the dBase table `file` (name matched without regard to case); empty when the file
// is missing or its header does not describe it (header or record length out of range, records
// beyond the file's size).
std::optional<DbfHead> ReadDbfHead(const std::filesystem::path& file);

// The Access databases a probe looks at: `path` itself when it is a file, else the files of the
// folder whose names end in ".mdb" (without regard to case).
std::vector<std::filesystem::path> AccessDatabasesAt(const std::filesystem::path& path);

// True when `tables` holds `name`, without regard to case.
bool HasTableNamed(const std::vector<std::string>& tables, std::string_view name);

// The user tables of the Access database `file`; empty when it is not one or cannot be read.
std::vector<std::string> AccessTableNames(const std::filesystem::path& file);

// The part of `name` after `prefix` and before `suffix` ("PLA001.DBF" with "PLA", ".DBF" gives
// "001"); assumes `name` has them.
std::string NameMiddle(std::string_view name, std::string_view prefix, std::string_view suffix);

// `count` followed by `one` or `several`: "3 empresas".
std::string CountText(std::size_t count, std::string_view one, std::string_view several);

}  // namespace xfer
