// Byte texts of binary numbers, decimal numbers, stored dates and DOS letters; today's date.
//
// A byte text is a std::string holding one byte per character. Numbers are little-endian on every
// host; the byte text of a number always has exactly the number's width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace xfer {

std::string PackDouble(double value);         // 8 bytes, IEEE double
std::string PackSingle(float value);          // 4 bytes, IEEE single
std::string PackLong(std::int32_t value);     // 4 bytes, two's complement
std::string PackInteger(std::int16_t value);  // 2 bytes, two's complement

// The same bytes written to `out` without building a string. REQUIRES: out holds 8 (4) bytes.
void PutDouble(double value, char* out);
void PutSingle(float value, char* out);

// REQUIRES: bytes.size() >= the width (8, 4, 4, 2); only the first bytes of the width are read.
double UnpackDouble(std::string_view bytes);
float UnpackSingle(std::string_view bytes);
std::int32_t UnpackLong(std::string_view bytes);
std::int16_t UnpackInteger(std::string_view bytes);

// The double of an 8-byte Microsoft Binary Format number (b7 exponent, bit 7 of b6 the sign),
// carrying all 55 mantissa bits that fit into the 52-bit fraction. REQUIRES: bytes.size() >= 8.
double MbfToDouble(std::string_view bytes);

// Converts between the stored date YYMMDD (a century letter "A".. in place of the tens digit of
// years from 2000) and the day-first display forms, by the length of `text`:
//   6  stored form  -> "DD" sep "MM" sep "YY" (a leading byte 0 gives "00" sep "00" sep "00")
//   7  "D/MM/YY"    -> stored form, years taken from the 1900s
//   8  "DD/MM/YY"   -> stored form; years below `pivot` get the century letter
//   9  "DD/MM/Y.."  -> month-first display text with today's century (kept for compatibility)
//   10 "DD/MM/YYYY" -> "MM" sep "DD" sep "YY" (month-first display text)
//   any other       -> "ERROR"
// `sep` is the date separator of the store (byte 0 by default); `pivot` is two digits.
std::string DateText(std::string_view text, char sep = '\0', std::string_view pivot = "80");

// The stored date YYMMDD of a day, with the century letter for years from 2000 on.
// REQUIRES: 1900 <= year <= 2099.
std::string StoredDate(int year, int month, int day);

struct CalendarDay {
  int year = 0;   // 2003
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

// Today on the local clock.
CalendarDay Today();

// The last `width` decimal digits of `number`, zeros in front: ZeroPadded(42, 6) is "000042",
// ZeroPadded(1234567, 6) is "234567". REQUIRES: number >= 0, width >= 0.
std::string ZeroPadded(std::int64_t number, int width);

// Maps DOS code page 850 letters of a source text to Windows-1252: codes 32-127 stay, the Spanish
// letters are mapped, every other byte becomes a blank. The result has the length of `text`.
std::string DosToWindowsText(std::string_view text);
// The same into `out`. REQUIRES: out holds text.size() bytes.
void DosToWindowsBytes(std::string_view text, char* out);

// How a real is written as text, with "." as decimal sign: the shortest text that reads back
// exactly as the value's own type, in whichever of fixed and scientific notation is shorter, or
// always in fixed notation.
enum class RealNotation { kShortest, kFixed };
std::string RealText(float value, RealNotation notation = RealNotation::kShortest);
std::string RealText(double value, RealNotation notation = RealNotation::kShortest);

}  // namespace xfer
