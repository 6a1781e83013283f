// WIN.INI-style profile files of other programs: the GetProfileString of this platform.
//
// The file is only read (through SourceFile: never created, a missing file reads as empty) and is
// found without regard to the case of its name. Sections and keys match without regard to case;
// lines that are not "[Section]" or "Key=Value" are skipped, as the original reader skips them.
// Values are the file's bytes (Windows-1252 text), blanks at their ends and one pair of enclosing
// double quotes removed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ini_text.h"

namespace xfer {

class ProfileFile {
 public:
  explicit ProfileFile(const std::filesystem::path& file);

  // The value `key` of `section`, or `fallback` when the file, the section or the key is missing.
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view fallback = "") const;

 private:
  IniText ini_;
};

// One lookup in `file`, as ProfileFile(file).GetString(section, key, fallback).
std::string GetProfileString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view fallback = "");

}  // namespace xfer
