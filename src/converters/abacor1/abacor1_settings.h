// Where the Abacor 1.xx programs and companies are: the WIN.INI values of the Abacor
// installation, the version chosen and the boxes of the form.
//
// WIN.INI is read from the settings file (frame/settings.h) through the profile reader, in its
// own sections: [Abacor] "DIRECTORY" (the program folder, also the base of the entry models),
// "DATOS_DIR" (the data folder) and [intl] "icurrdigits".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "frame/converter.h"

namespace xfer::abacor1 {

// The keys of the form's values.
inline constexpr std::string_view kVariantKey = "variant";
inline constexpr std::string_view kProgramKey = "program";
inline constexpr std::string_view kSourceKey = "source";

// The versions, as the option group's values.
inline constexpr std::string_view kVersion15 = "1.5x";
inline constexpr std::string_view kVersion10 = "1.0x";
inline constexpr std::string_view kVelmar = "velmar";

// The value `key` of WIN.INI section `section`, or `fallback`.
std::string WinIniValue(std::string_view section, std::string_view key,
                        std::string_view fallback = "");

struct AbacorFolders {
  std::filesystem::path program;  // the .TBL definitions
  std::filesystem::path data;     // TOTALcc and the tables of the companies
};

// The folders the form names; an empty box takes what choosing its version proposes: Abacor 1.5x
// the WIN.INI program folder and its "Datos" folder (the program folder given when WIN.INI has
// none), Abacor 1.0x the WIN.INI program and data folders, Velmar its data folder as program
// folder too. Throws UsageError naming the option when
// nothing on this machine gives a folder.
AbacorFolders FoldersOf(const FormValues& values);

// What choosing version `variant` puts into the boxes, as the window's option buttons do.
void ChooseVersion(const std::string& variant, FormValues& values);

}  // namespace xfer::abacor1
