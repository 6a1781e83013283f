// Removing the converter suite.
//
// The suite owns exactly the programs xfer01 to xfer26 (with the platform's program suffix) in the
// Tabulon program folder, its uninstall entry in the settings and the uninstaller's own program
// file. Nothing else is touched, however its name looks: "xfer-notes.txt" or "xfer" stay.
//
// A folder install (`cmake --install build --prefix DIR`) also owns what it put under DIR: the
// install lists those files, relative to DIR, in DIR/share/xfer/installed-files.txt (kManifest).
// A packaged install (the Debian package kPackageName) belongs to the package manager: the
// uninstaller deletes nothing there and tells the user how to remove the package.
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

// The list of a folder install's files, relative to its prefix.
inline constexpr std::string_view kManifest = "share/xfer/installed-files.txt";
// The Debian package of the suite, and where the package manager lists each package's files.
inline constexpr std::string_view kPackageName = "xfer-tabulon";
inline constexpr std::string_view kPackageLists = "/var/lib/dpkg/info";

// Uninstalls the suite. REQUIRES: the user has confirmed.
//  1. `own_program` listed among the files of kPackageName in `package_lists`: an information
//     message naming the package manager's command; nothing is deleted; returns false.
//  2. The setting "Directory" (the Tabulon program folder) empty and no folder install around
//     `own_program` (its folder's parent holding kManifest): a critical message
//     "Imposible Desinstalar ..." and nothing is deleted; returns false.
//  3. Removes the uninstall section of the settings; a failure is not reported.
//  4. Deletes the suite's programs in the program folder (when set); in a folder install every
//     file its manifest lists (names leaving the prefix are ignored), the manifest, and the
//     folders that are left empty under the prefix; then `own_program` (none when empty).
//     Failures are collected and reported once, as a warning, at the end.
// Returns true when step 2 passed. A settings file that cannot be read throws StopProgram.
bool UninstallSuite(UserPort& port, const std::filesystem::path& own_program,
                    std::string_view suffix = kProgramSuffix,
                    const std::filesystem::path& package_lists = kPackageLists);

}  // namespace xfer
