/*
 * Turns raw Tinfor field text into stored values: chart codes with dashes blanked, entry numbers
 * made six characters, and packed dates made YYMMDD with a letter for the tens of years from 2000
 * on.
 */
#include "converters/tinfor/tinfor_values.h"

#include "store/codecs.h"

namespace xfer::tinfor {

std::optional<std::string> ChartCode(std::string_view field) {
  if (field.find('\0') != field.npos || !StartsWithDigit(field)) return std::nullopt;
  std::string code(field);
  for (char& c : code) {
    if (c == '-') c = ' ';
  }
  return code;
}

std::int64_t LeadingNumber(std::string_view text) {
  std::int64_t number = 0;
  for (const char c : text) {
    // Example: " 1 2x3" gives 12.
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return number;
}

std::string EntryNumber(std::string_view field) {
  const std::int64_t number = LeadingNumber(field);
  if (number != 0) return ZeroPadded(number, 6);
  std::string digits(field);
  for (char& c : digits) {
    if (c < '0' || c > '9') c = '0';
  }
  return digits;
}

std::string StoredDateOf(std::int64_t yyyymmdd) {
  if (yyyymmdd == 0) return {};
  const std::string text = std::to_string(yyyymmdd);
  // Numbers below 100 give the empty text. 20030115 gives "030115", and its first '0' then becomes
  // 'A'.
  std::string date = text.size() > 2 ? text.substr(2) : std::string();
  if (yyyymmdd >= 20000000 && yyyymmdd < 100000000 && StartsWithDigit(date)) {
    date[0] = static_cast<char>('A' + (date[0] - '0'));
  }
  return date;
}

}  // namespace xfer::tinfor
