// Small conversions of Tinfor field values into the values written to Tabulon.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/chart_levels.h"

namespace xfer::tinfor {

// The chart code of a pcta code field: "-" made blanks. Empty (no code) when the field holds a
// byte 0 or does not start with a digit.
std::optional<std::string> ChartCode(std::string_view field);

// The leading decimal number of an entry number field the way Tinfor's own screens read it:
// blanks anywhere are skipped, reading stops at the first other character that is not a digit.
std::int64_t LeadingNumber(std::string_view text);

// The six-character entry number of a journal line: the last six characters of "000000" + N when
// the field's number N is not 0, else the field with every character that is not a digit made
// "0" ("   12" gives "000012", "ABCDE" gives "00000").
std::string EntryNumber(std::string_view field);

// The stored date YYMMDD of a packed YYYYMMDD number: its decimal text without the first two
// characters, the century letter in place of the tens of years from 2000 on ("A30115" for
// 20030115). 0 gives the empty text.
std::string StoredDateOf(std::int64_t yyyymmdd);

}  // namespace xfer::tinfor
