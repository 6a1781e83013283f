/*
 * Decodes the complemented packed fields of NCS Director records. PackedDigits turns each byte
 * into the two hexadecimal digits of its complement, and each Decodifica function patches chosen
 * digits before reading them as text with ValueOf. DayOfIndex splits a day index into 31-day
 * months, and ParseStandardTexts slices the concept texts out of a whole file.
 */
#include "converters/ncs/ncs_records.h"

#include <algorithm>

#include "platform/text_trim.h"

namespace xfer::ncs {

namespace {

// The number of `text` read as the old Val did: blanks anywhere skipped, an optional sign, then
// digits up to the first other character.
double ValueOf(std::string_view text) {
  std::string packed;
  for (char c : text) {
    if (c != ' ') packed += c;
  }
  std::size_t at = 0;
  bool negative = false;
  if (at < packed.size() && (packed[at] == '-' || packed[at] == '+'))
    negative = packed[at++] == '-';
  double value = 0;
  for (; at < packed.size() && packed[at] >= '0' && packed[at] <= '9'; ++at) {
    value = value * 10 + (packed[at] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

std::string PackedDigits(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  digits.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    // For example, byte 0xFE gives 255 - 254 = 1, written as "01".
    const int b = 255 - static_cast<unsigned char>(byte);
    digits += kHex[b >> 4];
    digits += kHex[b & 15];
  }
  return digits;
}

std::string DecodificaCuenta(std::string_view bytes) {
  std::string digits = PackedDigits(bytes);
  const std::size_t e = digits.find('E');
  if (e != std::string::npos) digits[e] = '0';
  return digits;
}

double DecodificaImporte(std::string_view bytes) {
  std::string digits = PackedDigits(bytes);
  std::replace(digits.begin(), digits.end(), 'A', ' ');
  const std::size_t d = digits.find('D');
  if (d != std::string::npos) digits[d] = '-';
  return ValueOf(digits);
}

DayAndCode DecodificaFecha(std::string_view bytes) {
  std::string digits = PackedDigits(bytes);
  std::replace(digits.begin(), digits.end(), 'A', '0');
  // The first three digits are the day index and the next three the code; ValueOf stops at the
  // first non-digit in each.
  return {static_cast<int>(ValueOf(std::string_view(digits).substr(0, 3))),
          static_cast<int>(ValueOf(std::string_view(digits).substr(3, 3)))};
}

DayOfYear DayOfIndex(int day_index) {
  DayOfYear day;
  // Every month is taken as 31 days. Index 45 gives month 44 / 31 + 1 = 2 and day 45 % 31 = 14.
  // Index 380 gives month 13, which becomes month 1 of the second year, with day 8.
  day.month = (day_index - 1) / 31 + 1;
  if (day.month >= 13) {
    day.second_year = true;
    day.month -= 12;
  }
  day.day = day_index % 31;
  // Multiples of 31 leave remainder 0, which is the 31st of the month.
  if (day.day == 0) day.day = 31;
  return day;
}

std::string_view DocumentNumber(std::string_view text) {
  if (text.size() <= 2) return {};
  const std::string_view rest = text.substr(2);
  return rest.substr(0, rest.find(' '));
}

StandardTexts ParseStandardTexts(std::string_view file) {
  StandardTexts texts;
  for (int i = 1; i <= kStandardTexts; ++i) {
    // Text 1 starts at byte 1 and text 2 at byte 25.
    const std::size_t at = 24 * static_cast<std::size_t>(i - 1) + 1;
    // A short file stops the loop here, and the remaining texts stay empty.
    if (at >= file.size()) break;
    std::string text(file.substr(at, kStandardTextWidth));
    std::replace(text.begin(), text.end(), '\0', ' ');
    texts[static_cast<std::size_t>(i)] = std::string(TrimBlanks(text));
  }
  return texts;
}

}  // namespace xfer::ncs
