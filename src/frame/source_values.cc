/*
 * Turns raw bytes of source fields into values and into the fixed forms Tabulon stores: numbers
 * from digit fields, tests for account codes, day-first or "YYYYMMDD" dates rearranged to YYMMDD
 * with a century letter, zero-filled numbers and plain number text. The functions keep no state;
 * IsChartCode builds on FieldNumber and EntryNumber on ZeroFilled.
 */
#include "frame/source_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace xfer {

std::int64_t FieldNumber(std::string_view field) {
  // A field of blanks only gives npos, which is not below its size, so the loop does not run and
  // the result is 0.
  std::size_t at = field.find_first_not_of(' ');
  std::int64_t value = 0;
  // Stopping at 18 digits keeps the value under 10^18, inside int64_t: "  012" gives 0, 1, then
  // 12.
  for (int digits = 0; at < field.size() && field[at] >= '0' && field[at] <= '9' && digits < 18;
       ++at, ++digits) {
    value = value * 10 + (field[at] - '0');
  }
  return value;
}

bool IsChartCode(std::string_view code) {
  return !code.empty() && code[0] >= '0' && code[0] <= '9' &&
         code.find('\0') == std::string_view::npos && FieldNumber(code) != 0;
}

std::string StoredFromDayFirst(std::string_view text, std::string_view pivot) {
  if (text.size() != 6 && text.size() != 8) return std::string(text);
  const std::string_view year = text.substr(4);
  const std::string_view yy = year.substr(year.size() - 2);
  std::string stored =
      std::string(yy) + std::string(text.substr(2, 2)) + std::string(text.substr(0, 2));
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!std::all_of(year.begin(), year.end(), digit)) return stored;
  const bool two_thousands =
      year.size() == 4
          ? year[0] == '2'
          : pivot.size() == 2 && std::all_of(pivot.begin(), pivot.end(), digit) && yy < pivot;
  // The tens digit becomes a letter: 2003 gives 'A' and "A30715", 2013 gives 'B'.
  if (two_thousands) stored[0] = static_cast<char>('A' + (yy[0] - '0'));
  return stored;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string StoredDateOf(std::string_view yyyymmdd) {
  // min keeps substr from starting past the end of a text shorter than two characters.
  std::string date(yyyymmdd.substr(std::min<std::size_t>(2, yyyymmdd.size()), 6));
  // "20210101" keeps "210101" and its '2' becomes 'C', giving "C10101".
  if (yyyymmdd.substr(0, 2) == "20" && !date.empty() && IsDigit(date[0])) {
    date[0] = static_cast<char>('A' + (date[0] - '0'));
  }
  return date;
}

std::string ZeroFilled(std::string_view digits, std::size_t width) {
  // The leading zeros make the text at least `width` long, so substr never starts past its end.
  const std::string text = std::string(width, '0') + std::string(digits);
  return text.substr(text.size() - width);
}

std::string EntryNumber(std::string_view digits) { return ZeroFilled(digits, 6); }

std::string PlainNumber(double value) {
  char text[64];
  // Whole values below 10^15 in magnitude fit long long and print without ".0" or an exponent;
  // others use up to 15 significant digits, so 1e20 gives "1e+20".
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    const auto end = std::to_chars(text, text + sizeof text, static_cast<long long>(value)).ptr;
    return std::string(text, end);
  }
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

bool ConvertibleCode(std::string_view code) {
  return !code.empty() && IsDigit(code[0]) && code.find('\0') == std::string_view::npos;
}

std::string AccountLengthText(int length) {
  const std::string digits = std::to_string(length);
  // 10 gives "  10", 8 gives "8", 123 gives "123".
  return digits.size() == 2 ? "  " + digits : digits;
}

}  // namespace xfer
