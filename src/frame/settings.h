// Tabulon's settings: the stand-in of the registry key "SOFTWARE\RMX\Tabulon\Settings\".
//
// The store is a plain text file: sections named by their key path, such as
// "[SOFTWARE\RMX\Tabulon\Settings\]", lines "Name=Value". Its location is $XFER_SETTINGS, else
// $XDG_CONFIG_HOME/tabulon/settings.ini, else ~/.config/tabulon/settings.ini. Value names and
// section names match without regard to case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace xfer {

// The settings file in use.
std::filesystem::path SettingsFile();

// The value `name` of the section (empty: "Settings"), or `fallback` when it is missing.
// A missing settings file reads as having no values; a file that cannot be read or is malformed
// throws StopProgram naming the file.
std::string ReadSetting(std::string_view name, std::string_view section = "",
                        std::string_view fallback = "");

// Stores the value. Failure to write the file throws StopProgram with
// "Unable to Create/Open SubKey." CR "Tabulon will now abort.".
void WriteSetting(std::string_view name, std::string_view value, std::string_view section = "");

// Removes a whole section, named as for ReadSetting; no error when it does not exist.
void DeleteSettingSection(std::string_view section);

}  // namespace xfer
