// The six-digit entry number of a journal line read from a text field of the source.
#pragma once

#include <string>
#include <string_view>

namespace xfer {

// The field's numeric value (DbfNumber: leading blanks, an optional sign, digits and a decimal
// point) rounded to a whole number N: when N is not 0, the last six characters of "000000"
// followed by the digits of N, its sign dropped ("  1234" gives "001234", "12.6" "000013");
// when N is 0, the field with every character that is not a digit made "0", cut to its last six
// characters or padded with "0" in front to six ("AB12CD" gives "001200", "" "000000").
std::string SixDigitEntry(std::string_view field);

}  // namespace xfer
