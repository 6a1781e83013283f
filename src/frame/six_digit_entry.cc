/*
 * Builds a six-digit entry number from a text field: its rounded magnitude when that is not zero,
 * else its characters with non-digits zeroed.
 */
#include "frame/six_digit_entry.h"

#include <cmath>
#include <cstdlib>

#include "frame/dbf_table.h"

namespace xfer {

namespace {

// The last six characters of "000000" followed by `digits`.
std::string LastSix(std::string digits) {
  // Padding before cutting gives both cases: "12" gives "000012", "1234567" gives "234567".
  digits.insert(0, 6, '0');
  return digits.substr(digits.size() - 6);
}

}  // namespace

std::string SixDigitEntry(std::string_view field) {
  const long long number = std::llabs(std::llround(DbfNumber(field)));
  if (number != 0) return LastSix(std::to_string(number));
  std::string digits(field);
  for (char& c : digits) {
    if (c < '0' || c > '9') c = '0';
  }
  return LastSix(std::move(digits));
}

}  // namespace xfer
