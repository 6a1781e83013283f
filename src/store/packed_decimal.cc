/*
 * Decodes packed-decimal fields through a 256-entry table of byte values worked out at compile
 * time. The bytes before the last are weighed by powers of 100 starting at 10, the last byte adds
 * its own value, and the low half of the last byte gives the sign. Amounts, rates and years reuse
 * the same two sums.
 */
#include "store/packed_decimal.h"

#include <array>
#include <cstddef>

namespace xfer {

namespace {

// PackedByteValue of every byte, worked out once: amounts are decoded by the million.
constexpr std::array<std::uint8_t, 256> kByteValues = [] {
  std::array<std::uint8_t, 256> values{};
  for (int byte = 0; byte < 256; ++byte) {
    const int high = byte >> 4;
    const int low = byte & 0x0F;
    int value = 0;
    // A high half of 0 gives the low digit alone, a high half above 9 leaves 0, and a low half
    // above 9 keeps only the high digit.
    if (high == 0) {
      value = low <= 9 ? low : 0;  // written as one hexadecimal digit
    } else if (high <= 9) {
      value = low <= 9 ? 10 * high + low : high;
    }
    values[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(value);
  }
  return values;
}();

// The bytes before the last one, with their weights 10, 1 000, 100 000, ... from the back.
std::int64_t HeadValue(std::string_view bytes) {
  std::int64_t sum = 0;
  std::int64_t weight = 10;
  // Counts down from the byte before the last, so a one-byte field gives 0. For 0x01 0x99 0x8C: 99
  // x 10 + 1 x 1000 = 1990, and the last byte adds 8.
  for (std::size_t i = bytes.size() - 1; i-- > 0;) {
    sum += PackedByteValue(static_cast<unsigned char>(bytes[i])) * weight;
    weight *= 100;
  }
  return sum;
}

int LastValue(std::string_view bytes) {
  return PackedByteValue(static_cast<unsigned char>(bytes.back()));
}

}  // namespace

int PackedByteValue(unsigned char byte) { return kByteValues[byte]; }

bool PackedIsNegative(std::string_view bytes) {
  return !bytes.empty() && (static_cast<unsigned char>(bytes.back()) & 0x0F) == 0x0D;
}

std::int64_t PackedNumber(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const std::int64_t magnitude = HeadValue(bytes) + LastValue(bytes);
  return PackedIsNegative(bytes) ? -magnitude : magnitude;
}

std::int64_t PackedAmount(std::string_view bytes) { return PackedNumber(bytes); }

double PackedRate(std::string_view bytes) {
  if (bytes.empty()) return 0;
  // Multiplying the head by 10 before adding the last byte makes the last byte weigh 0.1 after the
  // division: 0x01 0x60 gives (10 x 10 + 60) / 10 = 16.
  const double magnitude = static_cast<double>(HeadValue(bytes) * 10 + LastValue(bytes)) / 10;
  return PackedIsNegative(bytes) ? -magnitude : magnitude;
}

int PackedYearValue(std::string_view bytes) {
  return bytes.empty() ? 0 : static_cast<int>(HeadValue(bytes) + LastValue(bytes));
}

std::string YearText(int year_value) {
  // The blank before a non-negative value leaves at least two characters to cut from: 1998 gives "
  // 1998" and then "98".
  std::string text = (year_value >= 0 ? " " : "") + std::to_string(year_value);
  return text.substr(text.size() - 2);
}

std::string PackedYear(std::string_view bytes) { return YearText(PackedYearValue(bytes)); }

}  // namespace xfer
