// Packed-decimal numbers, as Tinfor and CCI keep them.
//
// Packed decimal: two decimal digits per byte, the last byte holding
// the units digit and the sign in its low half (0xD negative, anything else positive). The
// decoders below read any bytes without failing, the way the packages themselves read them: a byte's value
// is its hexadecimal text read as a decimal number up to the first character that is not a digit
// (0x98 is 98, 0x05 is 5, 0x9C is 9, 0x0C and 0xA5 are 0).
//
// Weights, from the last byte backwards: 1, 10, 1 000, 100 000, 10 000 000, ... (each byte before
// the last one holds two digits). PackedRate shifts the last byte one place: it holds the units
// and tenths of a percentage and weighs 0.1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace xfer {

// The value of one byte: hexadecimal text read as decimal up to the first non-digit.
int PackedByteValue(unsigned char byte);

// True when the low half of the last byte is 0xD. An empty field is positive.
bool PackedIsNegative(std::string_view bytes);

// The signed value of a packed field of any width.
std::int64_t PackedNumber(std::string_view bytes);

// A 5-byte amount; the same weights and sign as PackedNumber.
// REQUIRES: bytes.size() == 5.
std::int64_t PackedAmount(std::string_view bytes);

// A rate in percent: as PackedNumber, but the last byte weighs 0.1 (0x01 0x60 is 16).
double PackedRate(std::string_view bytes);

// The four-digit year of a 3-byte year field, unsigned (0x01 0x99 0x8C is 1998).
// REQUIRES: bytes.size() == 3.
int PackedYearValue(std::string_view bytes);

// The two-character year text of a year value: the last two characters of its decimal text
// written with a leading blank (1998 gives "98", 5 gives " 5").
std::string YearText(int year_value);

// PackedYear: YearText(PackedYearValue(bytes)).
std::string PackedYear(std::string_view bytes);

}  // namespace xfer
