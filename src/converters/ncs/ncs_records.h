// The records of the NCS Director files and the decoding of their packed fields.
//
// A company with the three-character extension EXT has the files "AHDC1." EXT (chart),
// "AHDC5." EXT (journal) and "AHDC6." EXT (standard concepts). Numbers are complemented packed
// decimals: each byte b is read as 255 - b, written as two hexadecimal digits (upper case).
//
// Layouts (offset from 0 / width):
//   AHDC1  45 bytes: account 1/8 (text), title 9/30 (code page 850)
//   AHDC5  46 bytes: entry key 1/12 (its first 6 characters group the lines of one invoice,
//                    characters 2-6 the invoice number), own text 13/16 (from its third character
//                    to its first blank, the document number), account 29/4, date and code 35/3,
//                    amount 38/5 (positive debit, negative credit)
//   AHDC6  99 texts of 20 characters, text i (1 to 99) at 24 * (i - 1) + 1; NULs read as blanks
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xfer::ncs {

inline constexpr std::size_t kChartLength = 45;
inline constexpr std::size_t kJournalLength = 46;
inline constexpr int kStandardTexts = 99;
inline constexpr std::size_t kStandardTextWidth = 20;

// The code of a journal line: 99 a line not converted, 1-98 a standard text, 30 the opening.
inline constexpr int kNotConverted = 99;
inline constexpr int kOpeningCode = 30;

// The hexadecimal digits of a complemented packed field.
std::string PackedDigits(std::string_view bytes);

// DecodificaCuenta: the 8 digits of a 4-byte account, its first "E" made "0".
std::string DecodificaCuenta(std::string_view bytes);

// DecodificaImporte: the value of the 10 digits of a 5-byte amount, every "A" a blank and the
// first "D" a minus sign ("AAAAD01234" is -1234).
double DecodificaImporte(std::string_view bytes);

// DecodificaFecha: the day index and code of a 3-byte date, the digits with every "A" made "0".
struct DayAndCode {
  int day_index = 0;
  int code = 0;
};
DayAndCode DecodificaFecha(std::string_view bytes);

// The date of a day index: months 1-12 of the first year, 13-24 of the second.
struct DayOfYear {
  bool second_year = false;
  int month = 1;
  int day = 1;
};
DayOfYear DayOfIndex(int day_index);

struct ChartRecord {
  std::string_view account;
  std::string_view title;
};
inline ChartRecord ParseChart(std::string_view r) { return {r.substr(1, 8), r.substr(9, 30)}; }

struct JournalRecord {
  std::string_view key;      // the entry key, 12 characters
  std::string_view text;     // the line's own text
  std::string_view account;  // packed
  std::string_view date;     // packed day index and code
  std::string_view amount;   // packed
};
inline JournalRecord ParseJournal(std::string_view r) {
  return {r.substr(1, 12), r.substr(13, 16), r.substr(29, 4), r.substr(35, 3), r.substr(38, 5)};
}

// The document number of a line's own text: from its third character to its first blank.
std::string_view DocumentNumber(std::string_view text);

// The standard texts of a concepts file, index 1 to 99 (index 0 empty), trimmed.
using StandardTexts = std::array<std::string, kStandardTexts + 1>;
StandardTexts ParseStandardTexts(std::string_view file);

}  // namespace xfer::ncs
