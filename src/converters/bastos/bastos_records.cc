/*
 * Decodes the numeric and date fields of the source records. Numbers are big-endian unsigned
 * integers. Dates are day counts from 1 January 1937, limited to the range a stored date holds.
 */
#include "converters/bastos/bastos_records.h"

#include <chrono>

namespace xfer::bastos {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Day 1 and the last day a stored date holds.
constexpr sys_days kDayOne = sys_days(std::chrono::year{1937} / 1 / 1);
constexpr sys_days kLastDay = sys_days(std::chrono::year{2099} / 12 / 31);
// The +1 makes kLastNumber the day number of 31 December 2099 itself, so valid numbers run from 1
// to kLastNumber.
constexpr std::uint64_t kLastNumber = static_cast<std::uint64_t>((kLastDay - kDayOne).count()) + 1;

}  // namespace

std::uint64_t BastosNumber(std::string_view bytes) {
  std::uint64_t value = 0;
  // Each byte shifts the value left by 8 bits; for example, bytes 0x01 0x02 give 258.
  for (const char byte : bytes) value = value << 8 | static_cast<unsigned char>(byte);
  return value;
}

std::string BastosNumberText(std::string_view bytes) { return std::to_string(BastosNumber(bytes)); }

CalendarDay BastosDay(std::uint64_t number) {
  // Zero and numbers past the last day give a CalendarDay with year 0. Callers treat that as "no
  // convertible date".
  if (number < 1 || number > kLastNumber) return {};
  const year_month_day date(kDayOne + days(static_cast<int>(number) - 1));
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

}  // namespace xfer::bastos
