/*
 * Finds files without regard to ASCII case. SameName is the comparison, FindEntry applies it to
 * one folder, and ResolvePath applies FindEntry to each component of a path from its root down.
 * FileExists and CreateEmptyFile resolve their path first, so an existing file under another case
 * is the one tested or truncated. Folder errors become "not found" or an empty list, not
 * exceptions.
 */
#include "platform/paths.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "platform/file_error.h"

namespace xfer {

namespace fs = std::filesystem;

namespace {

// Only A to Z fold; bytes from 128 up, such as accented Windows-1252 letters, must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view name) {
  // An empty folder is searched as the current one, yet the returned path keeps the folder as
  // given, so no "./" is added.
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  std::error_code ec;
  if (fs::exists(dir / fs::path(std::string(name)), ec))
    return folder / fs::path(std::string(name));
  std::optional<fs::path> found;
  // The first entry in directory order that matches wins; a read error ends the scan with nothing
  // found.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (SameName(entry, name)) {
      found = folder / entry;
      break;
    }
  }
  return found;
}

fs::path ResolvePath(const fs::path& path) {
  fs::path result = path.root_path();
  bool exists = true;
  for (const fs::path& part : path.relative_path()) {
    const std::string name = part.string();
    // Example: with "Data/planc01.qxd" on disk, "data/PLANC01.QXD" gives "Data/planc01.qxd". Once
    // a component matches nothing, later ones are appended unchanged without searching, and "."
    // and ".." are never looked up.
    if (exists && name != "." && name != "..") {
      if (auto entry = FindEntry(result, name)) {
        result = *entry;
        continue;
      }
      exists = false;
    }
    result /= part;
  }
  return result;
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(ResolvePath(path), ec);
}

void CreateEmptyFile(const fs::path& path) {
  const fs::path target = ResolvePath(path);
  // Cleared so the errno given to FileError comes from this open and not from an earlier call.
  errno = 0;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) throw FileError("No se puede crear", target, errno);
}

std::vector<std::string> ListFolder(const fs::path& folder, bool (*match)(std::string_view name)) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (match == nullptr || match(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

fs::path JoinPath(const fs::path& folder, std::string_view name) {
  std::string base = folder.string();
  while (base.size() > 1 && (base.back() == '/' || base.back() == '\\')) base.pop_back();
  if (base.empty()) return fs::path(std::string(name));
  return fs::path(base) / fs::path(std::string(name));
}

}  // namespace xfer
