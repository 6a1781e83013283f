// Windows-1252 <-> UTF-8.
//
// Tabulon and source files hold single-byte Windows-1252 text; the window and the terminal show
// UTF-8. These two convert at the user port and at file names, never inside the tables.
#pragma once

#include <string>
#include <string_view>

namespace xfer {

std::string Cp1252ToUtf8(std::string_view text);

// Characters with no Windows-1252 byte become "?"; malformed UTF-8 bytes are taken as Windows-1252.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace xfer
