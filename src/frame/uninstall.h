// Removing the converter suite from the Tabulon program folder.
//
// The suite owns exactly the programs xfer01 to xfer26 (with the platform's program suffix) in the
// Tabulon program folder, its uninstall entry in the settings and the uninstaller's own program
// file. Nothing else is touched, however its name looks: "xfer-notes.txt" or "xfer" stay.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "store/user_port.h"

namespace xfer {

// The section of the settings that records the suite's installation.
inline constexpr std::string_view kUninstallSection = "Uninstall\\TabulonConversores";

// The file-name suffix of programs on this platform: ".exe" on Windows, none elsewhere.
#ifdef _WIN32
inline constexpr std::string_view kProgramSuffix = ".exe";
#else
inline constexpr std::string_view kProgramSuffix = "";
#endif

// True when `name` is one of the suite's converter programs, xfer01 to xfer26 followed by
// `suffix`, without regard to case.
bool IsSuiteProgram(std::string_view name, std::string_view suffix = kProgramSuffix);

// Uninstalls the suite. REQUIRES: the user has confirmed.
//  1. The setting "Directory" (the Tabulon program folder) empty: a critical message
//     "Imposible Desinstalar ..." and nothing is deleted; returns false.
//  2. Removes the uninstall section of the settings; a failure is not reported.
//  3. Deletes the suite's programs in the program folder, then `own_program` (none when empty).
//     Failures are collected and reported once, as a warning, at the end.
// Returns true when step 1 passed. A settings file that cannot be read throws StopProgram.
bool UninstallSuite(UserPort& port, const std::filesystem::path& own_program,
                    std::string_view suffix = kProgramSuffix);

}  // namespace xfer
