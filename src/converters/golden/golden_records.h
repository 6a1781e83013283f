// The records of the Golden++ files, as views into the bytes of one record.
//
// Each Parse function takes one record as GoldenBlockFile hands it on (at least the length its
// layout reads) and returns its fields as they stand: texts still code page 850 and padded with
// blanks, numbers still packed (4-byte little-endian integers, the amount an 8-byte real).
//
// Layouts (offset/width):
//   cuen   50 bytes, key 0: code 0/9, name 10/35
//   movi   64 bytes, key 7: month and day 2/4 (MMDD), account 7/9, entry 17/6, concept 24/30,
//                           side 55/1 ("D" debit, "H" credit), amount 56/8
//   auxi  187 bytes, key 0: account 0/9, street 18/40, postal code 59/5, town 65/35,
//                           text 101/30, tax number 132/23, texts 158/14 and 173/14
//   ivas, key 0: type 0/1 ("E" issued), first date 1/6, entry 8/6, second date 15/6 (DDMMYY),
//                account 22/9, tax number 32/12, name 45/33, then by layout:
//     layout 2 (148 bytes): total 90; received: invoice 94/12 (text), bases 108/112, rates
//                124/128, VAT 140/144; issued: invoice 98 (integer), bases 106/110, rates
//                118/122, VAT 130/134
//     layout 1 (288 bytes): total 182; issued invoice 190/6, received invoice 197/13 (texts);
//                received: bases 240/244, rates 256/260, VAT 272/276; issued: bases 248/252,
//                rates 264/268, VAT 280/284
//   All VAT numbers are 4-byte integers; rates in tenths of a percent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "converters/golden/golden_block_file.h"

namespace xfer::golden {

inline constexpr GoldenRecordLayout kCuen{.key_offset = 0, .min_length = 50};
inline constexpr GoldenRecordLayout kMovi{.key_offset = 7, .min_length = 64};
inline constexpr GoldenRecordLayout kAuxi{.key_offset = 0, .min_length = 187};

// The two layouts of the VAT file, as the window's options name them.
enum class VatLayout { kFormat1, kFormat2 };
GoldenRecordLayout IvasLayout(VatLayout layout);

struct CuenRecord {
  std::string_view code;
  std::string_view name;
};
CuenRecord ParseCuen(std::string_view record);

struct MoviRecord {
  std::string_view month_day;  // MMDD
  std::string_view account;
  std::string_view entry;
  std::string_view text;  // the concept of the line
  char side;
  double amount;
};
MoviRecord ParseMovi(std::string_view record);

struct AuxiRecord {
  std::string_view account;
  std::string_view street;
  std::string_view postal_code;
  std::string_view town;
  std::string_view text;  // DATOS field 14
  std::string_view tax_number;
  std::string_view text10;  // DATOS field 10
  std::string_view text11;  // DATOS field 11
};
AuxiRecord ParseAuxi(std::string_view record);

// One VAT line of an invoice: base, rate (tenths of a percent) and VAT amount.
struct VatAmounts {
  std::int32_t base = 0;
  std::int32_t rate = 0;
  std::int32_t vat = 0;
};

struct IvasRecord {
  bool issued;                   // type "E"
  std::string_view first_date;   // as stored
  std::string_view entry;
  std::string_view second_date;  // DDMMYY
  std::string_view account;
  std::string_view tax_number;
  std::string_view name;
  std::string invoice = {};  // DOS text, or the decimal text of the stored integer
  std::int32_t total = 0;    // of a one-line invoice
  VatAmounts lines[2] = {};
};
IvasRecord ParseIvas(std::string_view record, VatLayout layout);

}  // namespace xfer::golden
