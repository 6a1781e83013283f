/*
 * Parses the whole profile file once, when a ProfileFile is made, and answers each GetString from
 * that parsed text; GetProfileString reads and parses the file anew on every call.
 */
#include "platform/profile_file.h"

#include "platform/source_file.h"

namespace xfer {

ProfileFile::ProfileFile(const std::filesystem::path& file)
    : ini_(IniText::Parse(SourceFile(file).ReadAll())) {}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view fallback) const {
  return ini_.Find(section, key).value_or(std::string(fallback));
}

std::string GetProfileString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view fallback) {
  return ProfileFile(file).GetString(section, key, fallback);
}

}  // namespace xfer
