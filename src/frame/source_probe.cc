/*
 * Helpers that converter probes use to look at a folder or file without changing it: case-blind
 * name matching in a folder, bounded reads of leading bytes, size checks, a dBase header check and
 * listing the tables of Access databases. Filesystem failures are taken through error_code
 * overloads or caught exceptions and turned into empty results (nullopt, an empty vector or
 * string, 0), so a probe can answer kNone from them. ReadDbfHead combines ResolvePath, FileSizeOf
 * and ReadHead, then checks the header against the file's size and against its own field
 * descriptors.
 */
#include "frame/source_probe.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <system_error>

#include "frame/access_database.h"
#include "platform/paths.h"

namespace xfer {

namespace fs = std::filesystem;

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && SameName(text.substr(0, start.size()), start);
}

// The size check comes first because text.size() - end.size() would wrap around for a short text
// and substr would then throw.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && SameName(text.substr(text.size() - end.size()), end);
}

// Reads `width` bytes at `at` as a little-endian unsigned number, from the last byte down,
// shifting each earlier one in below it: bytes 0x10 0x02 with width 2 give 0x0210, 528. The caller
// keeps at + width within `bytes`.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

}  // namespace

std::string_view CertaintyText(Certainty certainty) {
  switch (certainty) {
    case Certainty::kStrong:
      return "strong";
    case Certainty::kWeak:
      return "weak";
    // kNone breaks out to the final return, so a value outside the enumeration also gives "none".
    case Certainty::kNone:
      break;
  }
  return "none";
}

fs::path ProbeFolder(const fs::path& path) {
  std::error_code error;
  // A path whose status cannot be read counts as a file here, not as a folder.
  if (fs::is_directory(path, error)) return path;
  // A bare file name has an empty parent, so the current folder is used.
  return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

std::optional<fs::path> FindFileNamed(const fs::path& folder, std::string_view name) {
  std::optional<fs::path> found = FindEntry(folder, name);
  std::error_code error;
  // The entry FindEntry gives is kept only when it is a regular file; a status error counts as not
  // regular.
  if (!found || !fs::is_regular_file(*found, error)) return std::nullopt;
  return found;
}

namespace {

std::vector<std::string> EntriesLike(const fs::path& folder, std::string_view prefix,
                                     std::string_view suffix, fs::file_type type) {
  std::vector<std::string> names;
  std::error_code error;
  // The error_code form means an unreadable folder gives an empty list, and an error partway
  // through ends the loop keeping the names found so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Keeps prefix and suffix from overlapping: with prefix "AB" and suffix "BC", "ABC" matches
    // both but is 3 bytes, less than 4, so it is skipped. This also keeps NameMiddle's count from
    // going below zero for names returned here.
    if (name.size() < prefix.size() + suffix.size()) continue;
    if (!StartsWithNoCase(name, prefix) || !EndsWithNoCase(name, suffix)) continue;
    std::error_code kind;
    // status follows symbolic links, so a link to a file counts as a file; a status error gives a
    // type that matches neither regular files nor folders.
    if (it->status(kind).type() == type) names.push_back(name);
  }
  // Directory order is unspecified, so names are sorted by byte value, which separates upper and
  // lower case.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> FileNamesLike(const fs::path& folder, std::string_view prefix,
                                       std::string_view suffix) {
  return EntriesLike(folder, prefix, suffix, fs::file_type::regular);
}

std::vector<std::string> FolderNamesLike(const fs::path& folder, std::string_view prefix) {
  // An empty suffix is a suffix of every name.
  return EntriesLike(folder, prefix, {}, fs::file_type::directory);
}

std::string ReadHead(const fs::path& file, std::size_t limit) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string bytes(limit, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(limit));
  // A short file sets the stream's fail state, but gcount still holds the bytes read, so the
  // presized buffer shrinks to them.
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

std::uintmax_t FileSizeOf(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  // A missing file and an empty one both give 0.
  return error ? 0 : size;
}

bool RecordsFit(std::uintmax_t size, std::uintmax_t header, std::uintmax_t record_length) {
  // record_length > 0 avoids a modulo by zero; size > header together with divisibility means at
  // least one record: 1000 bytes, header 200, records of 80 fit (800 / 80 = 10); 200 bytes do not.
  return record_length > 0 && size > header && (size - header) % record_length == 0;
}

std::optional<DbfHead> ReadDbfHead(const fs::path& file) {
  // The 32-byte file header, up to 255 field descriptors of 32 bytes, and the terminator byte:
  // 8193.
  constexpr std::size_t kLongestHeader = 32 + 32 * 255 + 1;
  const fs::path resolved = ResolvePath(file);
  const std::uintmax_t size = FileSizeOf(resolved);
  const std::string head = ReadHead(resolved, kLongestHeader);
  if (head.size() < 32) return std::nullopt;
  DbfHead dbf;
  // Count at bytes 4 to 7, header length at 8 and 9, record length at 10 and 11; a count above the
  // int32 range turns negative and is refused below.
  dbf.record_count = static_cast<std::int32_t>(Little(head, 4, 4));
  dbf.header_length = Little(head, 8, 2);
  dbf.record_length = Little(head, 10, 2);
  // header_length <= head.size() keeps the descriptor loop inside the bytes read; 33 is the file
  // header plus its terminator; 2 is the deletion flag plus one field byte.
  if (dbf.record_count < 0 || dbf.header_length < 33 || dbf.header_length > head.size() ||
      dbf.record_length < 2) {
    return std::nullopt;
  }
  const std::uintmax_t records_end =
      dbf.header_length + static_cast<std::uintmax_t>(dbf.record_count) * dbf.record_length;
  // The file may run past its records, but not stop short of them.
  if (records_end > size) return std::nullopt;
  // Starts at 1 for each record's deletion flag byte.
  std::size_t widths = 1;
  // Descriptors are 32 bytes each; the loop stops at the '\r' terminator or when a whole
  // descriptor no longer fits in header_length.
  for (std::size_t at = 32; at + 32 <= dbf.header_length && head[at] != '\r'; at += 32) {
    const std::string_view name(head.data() + at, 11);
    // The 11-byte name is cut at its first NUL; with none, find gives npos and min keeps all 11.
    dbf.field_names.emplace_back(name.substr(0, std::min(name.find('\0'), name.size())));
    widths += static_cast<unsigned char>(head[at + 16]);
  }
  // Two fields of widths 10 and 5 give 1 + 10 + 5 = 16, which must equal the record length.
  if (dbf.field_names.empty() || widths != dbf.record_length) return std::nullopt;
  return dbf;
}

std::vector<std::string> AccessTableNames(const fs::path& file) {
  try {
    return AccessDatabase(file).TableNames();
  } catch (const std::exception&) {
    return {};
  }
}

std::vector<fs::path> AccessDatabasesAt(const fs::path& path) {
  std::error_code error;
  // A file is taken as it is, whatever its extension; a path that is neither a file nor a folder
  // gives an empty list, since its iteration fails.
  if (fs::is_regular_file(path, error)) return {path};
  std::vector<fs::path> databases;
  for (const std::string& name : FileNamesLike(path, "", ".mdb")) {
    databases.push_back(JoinPath(path, name));
  }
  return databases;
}

bool HasTableNamed(const std::vector<std::string>& tables, std::string_view name) {
  return std::any_of(tables.begin(), tables.end(),
                     [name](const std::string& table) { return SameName(table, name); });
}

std::string NameMiddle(std::string_view name, std::string_view prefix, std::string_view suffix) {
  return std::string(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

std::string CountText(std::size_t count, std::string_view one, std::string_view several) {
  // Only a count of exactly 1 takes `one`; 0 takes `several`: "0 empresas".
  return std::to_string(count) + " " + std::string(count == 1 ? one : several);
}

}  // namespace xfer
