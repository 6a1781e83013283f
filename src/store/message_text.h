// Numbered message texts that the store shows.
//
// The store shows its failures by number. The entries are empty texts unless a text is given
// below, so a message built from entries shows only its literal parts, as Tabulon's own
// converters always did.
#pragma once

#include <string>

namespace xfer {

// No company code from "01" to "99" is free in the data folder.
inline constexpr int kNoFreeCodeMessage = 181;

// The text of message `number`; an empty text for numbers without one.
std::string MessageText(int number);

}  // namespace xfer
