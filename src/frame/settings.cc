/*
 * Reads and writes Tabulon's settings as sections of one INI text file. Each call loads the whole
 * file again, so nothing is cached and a write shows in the next read. Writes change the loaded
 * text and then replace the file through a temporary copy, so a reader never sees half a file.
 */
#include "frame/settings.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/ini_text.h"
#include "store/stop_program.h"

namespace xfer {

namespace fs = std::filesystem;

namespace {

// Every section name starts with this root, so KeyPath("") gives "SOFTWARE\RMX\Tabulon\Settings\".
constexpr std::string_view kKeyRoot = "SOFTWARE\\RMX\\Tabulon\\";
constexpr std::string_view kWriteFailure = "Unable to Create/Open SubKey.\rTabulon will now abort.";

// An empty section means "Settings", and "Empresas" gives "SOFTWARE\RMX\Tabulon\Empresas\"; the
// trailing backslash must be kept or lookups miss sections written with it.
std::string KeyPath(std::string_view section) {
  return std::string(kKeyRoot) + std::string(section.empty() ? "Settings" : section) + "\\";
}

// An unset variable reads as empty, so callers treat unset and empty alike.
std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The settings as stored: no file reads as empty; a file that exists but cannot be read or is not
// well formed stops the program, naming the file.
IniText LoadSettings(const fs::path& file) {
  std::error_code ec;
  // A file that is plainly absent is an empty store. If the existence check itself fails, `ec` is
  // set and the next test stops the program.
  if (!fs::exists(file, ec) && !ec) return {};
  std::ifstream in(file, std::ios::binary);
  // A directory at the settings path also stops the program rather than reading as empty.
  if (ec || !in || fs::is_directory(file, ec)) {
    throw StopProgram("The settings file " + file.string() + " cannot be read.");
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Only bad() counts as a read fault; the failbit set by reaching the end of the stream is
  // expected.
  if (in.bad()) throw StopProgram("The settings file " + file.string() + " cannot be read.");
  IniText ini = IniText::Parse(text);
  // A nonzero line number marks the first line that did not parse, and the whole file is rejected.
  if (ini.first_malformed_line() != 0) {
    throw StopProgram("The settings file " + file.string() + " is not valid: line " +
                      std::to_string(ini.first_malformed_line()) +
                      " is neither \"[Section]\" nor \"Name=Value\" inside a section.");
  }
  return ini;
}

// Replaces `file` by `text` in one step: a reader sees the old file or the new one, never a part.
bool ReplaceFile(const fs::path& file, const std::string& text) {
  std::error_code ec;
  // Missing parent folders are made first, so the first write into a new config folder succeeds.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return false;
  fs::path temporary = file;
  // The temporary copy sits beside the target with the process id appended, e.g.
  // "settings.ini.new4711", so the rename stays within one folder.
  temporary += ".new" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing before the check makes write errors show before the rename, so a short file never
    // replaces a good one.
    out.flush();
    if (!out) {
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, file, ec);
  if (ec) {
    // A failed rename leaves the old file in place and removes the temporary copy.
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace

fs::path SettingsFile() {
  // A nonempty $XFER_SETTINGS wins outright; a relative $XDG_CONFIG_HOME is ignored like an unset
  // one.
  if (std::string file = EnvironmentValue("XFER_SETTINGS"); !file.empty()) return file;
  fs::path config = EnvironmentValue("XDG_CONFIG_HOME");
  if (config.empty() || config.is_relative())
    config = fs::path(EnvironmentValue("HOME")) / ".config";
  return config / "tabulon" / "settings.ini";
}

std::string ReadSetting(std::string_view name, std::string_view section,
                        std::string_view fallback) {
  const std::optional<std::string> value =
      LoadSettings(SettingsFile()).Find(KeyPath(section), name);
  return value ? *value : std::string(fallback);
}

void WriteSetting(std::string_view name, std::string_view value, std::string_view section) {
  const fs::path file = SettingsFile();
  // Names and values are checked before anything is loaded, so text that would break the line
  // format never reaches the file.
  if (!IniText::IsValidName(name) ||
      !IniText::IsValidName(section.empty() ? "Settings" : section) ||
      !IniText::IsValidValue(value)) {
    throw StopProgram("The setting \"" + std::string(name) + "\" cannot be stored in " +
                      file.string() + ": names and values must be single lines.");
  }
  IniText ini = LoadSettings(file);
  ini.Set(KeyPath(section), name, value);
  if (!ReplaceFile(file, ini.Text())) throw StopProgram(std::string(kWriteFailure), Icon::kNone);
}

void DeleteSettingSection(std::string_view section) {
  const fs::path file = SettingsFile();
  IniText ini = LoadSettings(file);
  // The file is rewritten only when the section existed, so deleting an absent section neither
  // touches the file nor creates it.
  if (ini.RemoveSection(KeyPath(section)) && !ReplaceFile(file, ini.Text())) {
    throw StopProgram(std::string(kWriteFailure), Icon::kNone);
  }
}

}  // namespace xfer
