/*
 * Turns form values and WIN.INI entries into the Abacor program and data folders. FoldersOf fills
 * an empty data box first, then an empty program box, so Velmar can take its program folder from
 * the data folder. ChooseVersion pre-fills the boxes when a version is picked.
 */
#include "converters/abacor1/abacor1_settings.h"

#include "frame/settings.h"
#include "platform/paths.h"
#include "platform/profile_file.h"

namespace xfer::abacor1 {

namespace {

// Where a data folder proposed from the program folder lies: its "Datos" folder.
std::string DatosOf(const std::string& program) {
  // A program folder such as "C:\Abacor\" gives its "Datos" subfolder, resolved.
  return ResolvePath(JoinPath(program, "Datos")).string();
}

std::string WithSeparator(std::string folder) {
  // A '/' is added unless the folder already ends in either separator; an empty folder stays
  // empty.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

}  // namespace

std::string WinIniValue(std::string_view section, std::string_view key, std::string_view fallback) {
  return GetProfileString(SettingsFile(), section, key, fallback);
}

AbacorFolders FoldersOf(const FormValues& values) {
  const std::string variant = values.Text(kVariantKey);
  std::string program = values.Text(kProgramKey);
  std::string data = values.Text(kSourceKey);
  if (data.empty()) {
    if (variant == kVelmar) {
      throw UsageError(
          "no Abacor data folder: Velmar keeps its companies in C:\\CONTA; give --source DIR");
    }
    // Version 1.0x reads DATOS_DIR as the data folder itself. The other variants read Directory
    // and later take its Datos subfolder.
    std::string base = WinIniValue("Abacor", variant == kVersion10 ? "DATOS_DIR" : "Directory");
    // Only when the version is not 1.0x does an empty WIN.INI value fall back to the program box.
    if (base.empty() && variant != kVersion10) base = program;
    if (base.empty()) {
      throw UsageError("no Abacor data folder: give --source DIR, or set \"" +
                       std::string(variant == kVersion10 ? "DATOS_DIR" : "Directory") +
                       "\" in section [Abacor] of " + SettingsFile().string());
    }
    data = variant == kVersion10 ? base : DatosOf(base);
  }
  if (program.empty()) {
    // Velmar's program folder is its data folder with a separator, so "C:\CONTA" becomes
    // "C:\CONTA/".
    program = variant == kVelmar ? WithSeparator(data) : WinIniValue("Abacor", "Directory");
    if (program.empty()) {
      throw UsageError(
          "no Abacor program folder (the .TBL definitions): give --abacor-program DIR, or set "
          "\"DIRECTORY\" in section [Abacor] of " +
          SettingsFile().string());
    }
  }
  return {program, data};
}

void ChooseVersion(const std::string& variant, FormValues& values) {
  // Any other variant, 1.0x included, leaves the boxes as they are.
  if (variant == kVersion15) {
    const std::string program = WinIniValue("Abacor", "Directory", "C:\\Abacor\\Datos\\");
    values.Set(kProgramKey, program);
    values.Set(kSourceKey, DatosOf(program));
  } else if (variant == kVelmar) {
    values.Set(kProgramKey, "C:\\CONTA\\");
    values.Set(kSourceKey, "C:\\CONTA");
  }
}

}  // namespace xfer::abacor1
