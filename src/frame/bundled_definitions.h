// Where the Tabulon definitions that ship with the suite are.
//
// The suite carries its own copy of Tabulon's table definitions (PLANC.QXa, EXTRA.QXa, ...) in a
// folder share/xfer/tabulon. An installed suite has it beside its programs' folder (PREFIX/bin and
// PREFIX/share/xfer/tabulon); the build tree mirrors that layout (build/share/xfer/tabulon above
// build/src/apps). No path of the source or build tree is compiled in: a suite moved or installed
// elsewhere finds its own copy.
#pragma once

#include <filesystem>

namespace xfer {

// The nearest share/xfer/tabulon folder at or above the folder of the running program; empty when
// there is none (or the program's own path cannot be read).
std::filesystem::path BundledDefinitionsFolder();

// The Tabulon program folder to use when the user gave none: the setting "Directory", else the
// bundled definitions; empty when there is neither.
std::filesystem::path DefaultProgramFolder();

}  // namespace xfer
