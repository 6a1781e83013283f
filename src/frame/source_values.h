// Values read from the digit, code and date fields of source records, and the forms several
// converters give them in Tabulon.
#pragma once

#include <cstddef>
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

// The stored date of a date text "YYYYMMDD": characters 3 to 8, with the century letter in place
// of the tens digit of the year from 2000 on ("20030715" gives "A30715", "19991231" "991231").
std::string StoredDateOf(std::string_view yyyymmdd);

// The last `width` characters of `width` zeros followed by `digits` (ZeroFilled("12", 6) gives
// "000012", ZeroFilled("1234567", 6) "234567").
std::string ZeroFilled(std::string_view digits, std::size_t width);

// An entry number: ZeroFilled(digits, 6).
std::string EntryNumber(std::string_view digits);

// A number written without blanks: whole numbers without decimals ("12", "-3"), others with
// their decimals ("12.5").
std::string PlainNumber(double value);

// An account code the chart takes: no NUL byte, and a digit first.
bool ConvertibleCode(std::string_view code);

// Header bytes 30-33 for a subaccount length: the length as decimal text, a two-digit length
// written in full in bytes 32-33 ("  10"), a one-digit one left-justified ("8").
std::string AccountLengthText(int length);


}  // namespace xfer
