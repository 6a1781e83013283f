// File names without regard to case, on every platform.
//
// Tabulon and the source packages come from a system whose file names ignore case: "PLANC01.QXd",
// "planc01.qxd" and "Planc01.QXd" name one file. Every place that turns a name into a file goes
// through ResolvePath, so that an existing file is found whatever the case of its name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xfer {

// The entry of `folder` whose name equals `name` without regard to ASCII case; an exact match wins
// over others. Empty when the folder holds none or cannot be read.
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& folder,
                                               std::string_view name);

// `path` with every component that exists under another case replaced by the existing entry.
// Components from the first one that does not exist on are kept as given, so the result names the
// file to create when nothing matches.
std::filesystem::path ResolvePath(const std::filesystem::path& path);

// True when `path` (matched without regard to case) is an existing regular file.
bool FileExists(const std::filesystem::path& path);

// Creates `path` (matched without regard to case) with zero length, or truncates it to zero.
// Throws std::system_error (FileError) when the file cannot be created.
void CreateEmptyFile(const std::filesystem::path& path);

// Names (not paths) of the entries of `folder` for which `match` is true; empty when the folder
// cannot be read.
std::vector<std::string> ListFolder(const std::filesystem::path& folder,
                                    bool (*match)(std::string_view name) = nullptr);

// ASCII case-insensitive equality, the rule of every file-name comparison.
bool SameName(std::string_view a, std::string_view b);

// Joins a folder and a file name with exactly one separator.
std::filesystem::path JoinPath(const std::filesystem::path& folder, std::string_view name);

}  // namespace xfer
