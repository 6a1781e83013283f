// The records of the Extra Software DOS files, as views into the bytes of one record.
//
// Each company nn of a source folder has five files, "empre" nn ".ext" to "AMORT" nn ".ext", all
// read from their first byte. Texts are code page 850 padded with blanks, amounts 8-byte doubles,
// rates 8-byte doubles or 4-byte singles, record numbers 4-byte signed integers (little-endian);
// dates are digit texts, day first.
//
// Layouts (offset from 0 / width):
//   empre  by position: company number 0/2, name 2/38, fiscal year 691/2; a list entry is its
//          first 40 bytes
//   maest  540 bytes: account 0/10, title 10/25; the first record holds no account
//   movim   91 bytes: date 0/6 (DDMMYY), account 6/10, entry 16/5, concept 23/25, mark 48/1
//                     ("D" debit, "H" credit), amount 49/8
//   REIVA  190 bytes: date 1/6 (DDMMYY), register 7/8, invoice 15/6, tax number 21/12, name 33/25,
//                     base 58/8, rate 66/4 (single), VAT amount 70/8, total 154/8, second date
//                     162/6 (may be blank), journal record 184/4 (counted from 1)
//   AMORT  105 bytes: code 0/3 (a first byte of 31 or less: an empty record), description 3/25,
//                     amortisation account 63/11, expense account 74/3, value 77/8, date 87/8
//                     (DDMMYYYY), rate 95/8
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xfer::extra_dos {

inline constexpr std::size_t kEntryLength = 40;  // bytes of a company file shown in the list
inline constexpr std::size_t kYearOffset = 691;
inline constexpr std::size_t kMaestLength = 540;
inline constexpr std::size_t kMovimLength = 91;
inline constexpr std::size_t kReivaLength = 190;
inline constexpr std::size_t kAmortLength = 105;

// The source file `stem` ("maest") of company `number` ("01"): "maest01.ext".
std::string SourceFileName(std::string_view stem, std::string_view number);

struct MaestRecord {
  std::string_view account;
  std::string_view title;
};
inline MaestRecord ParseMaest(std::string_view r) { return {r.substr(0, 10), r.substr(10, 25)}; }

struct MovimRecord {
  std::string_view date;  // DDMMYY
  std::string_view account;
  std::string_view entry;
  std::string_view text;  // the concept
  char mark;
  double amount;
};
MovimRecord ParseMovim(std::string_view record);

struct ReivaRecord {
  std::string_view date;  // DDMMYY
  std::string_view register_number;
  std::string_view invoice;
  std::string_view tax_number;
  std::string_view name;
  double base;
  float rate;
  double vat;
  double total;
  std::string_view second_date;  // DDMMYY or blanks
  std::int32_t journal_record;
};
ReivaRecord ParseReiva(std::string_view record);

struct AmortRecord {
  bool empty;
  std::string_view code;
  std::string_view description;
  std::string_view amortisation_account;
  std::string_view expense_account;
  double value;
  std::string_view date;  // DDMMYYYY
  double rate;
};
AmortRecord ParseAmort(std::string_view record);

}  // namespace xfer::extra_dos
