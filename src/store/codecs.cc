/*
 * Converts numbers to and from byte texts by shifting the bits of an unsigned integer of the
 * number's width, so the bytes are little-endian whatever the host order. Reals reach those
 * integers through std::bit_cast, and signed numbers through a cast to the unsigned type.
 * MbfToDouble moves the fields of a Microsoft Binary Format number into an IEEE double. The date
 * functions convert between the stored date with its century letter and display texts, and the DOS
 * map is a table built once, on first use.
 */
#include "store/codecs.h"

#include <array>
#include <bit>
#include <charconv>
#include <ctime>

namespace xfer {

namespace {

template <typename Bits>
void PutBits(Bits bits, char* out) {
  for (std::size_t i = 0; i < sizeof(Bits); ++i) {
    out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
}

template <typename Bits>
std::string PackBits(Bits bits) {
  std::string bytes(sizeof(Bits), '\0');
  PutBits(bits, bytes.data());
  return bytes;
}

template <typename Bits>
Bits UnpackBits(std::string_view bytes) {
  Bits bits = 0;
  for (std::size_t i = 0; i < sizeof(Bits); ++i) {
    // The byte goes through unsigned char first, so a byte of 0x80 or more is not sign-extended
    // over the higher bits.
    bits |= static_cast<Bits>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return bits;
}

template <typename Real>
std::string RealTextOf(Real value, RealNotation notation) {
  char text[400];  // room for the largest double in fixed notation
  const auto result = notation == RealNotation::kFixed
                          ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                          : std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

std::string PackDouble(double value) { return PackBits(std::bit_cast<std::uint64_t>(value)); }
std::string PackSingle(float value) { return PackBits(std::bit_cast<std::uint32_t>(value)); }
void PutDouble(double value, char* out) { PutBits(std::bit_cast<std::uint64_t>(value), out); }
void PutSingle(float value, char* out) { PutBits(std::bit_cast<std::uint32_t>(value), out); }
std::string PackLong(std::int32_t value) { return PackBits(static_cast<std::uint32_t>(value)); }
std::string PackInteger(std::int16_t value) { return PackBits(static_cast<std::uint16_t>(value)); }

double UnpackDouble(std::string_view bytes) {
  return std::bit_cast<double>(UnpackBits<std::uint64_t>(bytes));
}
float UnpackSingle(std::string_view bytes) {
  return std::bit_cast<float>(UnpackBits<std::uint32_t>(bytes));
}
std::int32_t UnpackLong(std::string_view bytes) {
  return static_cast<std::int32_t>(UnpackBits<std::uint32_t>(bytes));
}
std::int16_t UnpackInteger(std::string_view bytes) {
  return static_cast<std::int16_t>(UnpackBits<std::uint16_t>(bytes));
}

double MbfToDouble(std::string_view bytes) {
  const std::uint64_t mbf = UnpackBits<std::uint64_t>(bytes);
  const std::uint64_t exponent = mbf >> 56;
  // An exponent byte of 0 means zero, whatever the other bits hold.
  if (exponent == 0) return 0.0;
  const std::uint64_t sign = (mbf >> 55) & 1;
  // The 55 bits below the hidden 1.
  const std::uint64_t mantissa = mbf & ((std::uint64_t{1} << 55) - 1);
  // The exponent is rebased from 129 to IEEE's 1023, and the lowest 3 of the 55 mantissa bits are
  // dropped to fit the 52-bit fraction. Example: exponent byte 0x81 with a zero mantissa gives
  // exponent field 1023, that is 1.0.
  const std::uint64_t ieee = (sign << 63) | ((exponent - 129 + 1023) << 52) | (mantissa >> 3);
  return std::bit_cast<double>(ieee);
}

std::string DateText(std::string_view t, char sep, std::string_view pivot) {
  const auto at = [&](std::size_t position) { return t[position - 1]; };  // 1-based
  const auto mid = [&](std::size_t position, std::size_t count) {
    return std::string(t.substr(position - 1, count));
  };
  switch (t.size()) {
    case 6: {
      const auto first = static_cast<unsigned char>(at(1));
      if (first == 0) return std::string("00") + sep + "00" + sep + "00";
      // A first byte up to 64 covers the digits, so the year is copied: "990305" gives "05" sep
      // "03" sep "99".
      if (first <= 64) return mid(5, 2) + sep + mid(3, 2) + sep + mid(1, 2);
      // A century letter goes back to its digit by subtracting 17, the distance from '0' to 'A':
      // "A70305" with sep '/' gives "05/03/07".
      return mid(5, 2) + sep + mid(3, 2) + sep + static_cast<char>(first - 17) + at(2);
    }
    case 7:
      // The single day digit gets a leading zero: "5/03/07" gives "070305".
      return mid(6, 2) + mid(3, 2) + "0" + at(1);
    case 8:
      // The year digits compare with the pivot as strings, and the tens digit plus 17 becomes the
      // century letter: with pivot "80", "05/03/07" gives "A70305" and "05/03/95" gives "950305".
      if (t.substr(6, 2) < pivot) {
        return std::string(1, static_cast<char>(at(7) + 17)) + at(8) + mid(4, 2) + mid(1, 2);
      }
      return mid(7, 2) + mid(4, 2) + mid(1, 2);
    case 9: {
      // The 7th and 8th characters of today's date as mm-dd-yyyy: the century digits.
      const std::string century = std::to_string(Today().year / 100);
      return mid(4, 2) + sep + mid(1, 2) + sep + century + mid(7, 2);
    }
    case 10:
      // Only the last two year digits are kept: "05/03/2007" gives "03" sep "05" sep "07".
      return mid(4, 2) + sep + mid(1, 2) + sep + mid(9, 2);
    default:
      return "ERROR";
  }
}

std::string StoredDate(int year, int month, int day) {
  const int tens = (year % 100) / 10;
  std::string text(6, '0');
  // For years from 2000 the tens digit becomes a letter counted from 'A': 2007 gives "A7" and 1995
  // gives "95", so StoredDate(2007, 3, 5) is "A70305".
  text[0] = static_cast<char>((year >= 2000 ? 'A' : '0') + tens);
  text[1] = static_cast<char>('0' + year % 10);
  text[2] = static_cast<char>('0' + month / 10);
  text[3] = static_cast<char>('0' + month % 10);
  text[4] = static_cast<char>('0' + day / 10);
  text[5] = static_cast<char>('0' + day % 10);
  return text;
}

CalendarDay Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string ZeroPadded(std::int64_t number, int width) {
  std::string digits(static_cast<std::size_t>(width), '0');
  // The digits are filled from the right, stopping when the number runs out or the width is full,
  // so higher digits are dropped. For 42 at width 6, two digits are written into "000000".
  for (std::size_t at = digits.size(); at-- > 0 && number != 0; number /= 10) {
    digits[at] = static_cast<char>('0' + number % 10);
  }
  return digits;
}

void DosToWindowsBytes(std::string_view text, char* out) {
  // The table is built once, on the first call. Bytes outside 32 to 127 map to a blank unless the
  // pair list gives them a letter.
  static const std::array<unsigned char, 256> kMap = [] {
    std::array<unsigned char, 256> map{};
    for (int c = 0; c < 256; ++c) map[c] = (c >= 32 && c <= 127) ? c : ' ';
    const unsigned char pairs[][2] = {{128, 199}, {129, 252}, {130, 233}, {135, 231}, {144, 201},
                                      {154, 220}, {160, 225}, {161, 237}, {162, 243}, {163, 250},
                                      {164, 241}, {165, 209}, {166, 170}, {167, 186}};
    for (const auto& pair : pairs) map[pair[0]] = pair[1];
    return map;
  }();
  for (const char c : text) *out++ = static_cast<char>(kMap[static_cast<unsigned char>(c)]);
}

std::string DosToWindowsText(std::string_view text) {
  std::string out(text.size(), ' ');
  DosToWindowsBytes(text, out.data());
  return out;
}

std::string RealText(float value, RealNotation notation) { return RealTextOf(value, notation); }
std::string RealText(double value, RealNotation notation) { return RealTextOf(value, notation); }

}  // namespace xfer
