// Values read from the digit, code and date fields of source records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace xfer {

// The number a digit field holds: the digits after leading blanks, up to the first character
// that is not a digit; 0 when there are none ("  012" is 12, "12AB" is 12, "AB12" is 0). Digits
// beyond 18 are not read.
std::int64_t FieldNumber(std::string_view field);

// True for an account code a chart may hold: it starts with a digit, holds no byte 0 and its
// number (FieldNumber) is not 0. "4300", "0010" and "1A" are codes; "", "0000", "A43" are not.
bool IsChartCode(std::string_view code);

// The stored date of a day-first digit text: "DDMMYY" (years below `pivot` in the 2000s) or
// "DDMMYYYY", its characters rearranged to YYMMDD with the century letter in place of the tens
// digit of years from 2000. Characters that are not digits are moved as they stand (a blank date
// stays blank); a text of another length is returned unchanged.
std::string StoredFromDayFirst(std::string_view text, std::string_view pivot);

}  // namespace xfer
