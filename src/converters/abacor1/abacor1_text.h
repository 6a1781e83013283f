// Small text rules of the Abacor files: names matched by extension, names and titles with their
// control characters made blanks before they are shown or become a file name.
#pragma once

#include <string>
#include <string_view>

namespace xfer::abacor1 {

// True when `name` ends with `extension` (".TBL"), without regard to case, and has more before it.
bool HasExtension(std::string_view name, std::string_view extension);

// `text` with every character below the blank made a blank.
std::string ControlsBlanked(std::string_view text);

}  // namespace xfer::abacor1
