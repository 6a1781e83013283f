// The records of the CCI files of company eee, year yy, in its folder: "g" + eee + yy + "cu.dat"
// (chart), "mo.dat" (journal), "fa.dat" (VAT book), each a stream of records carried in blocks
// (cci_block_stream.h), and "pe.dat" (company data: its first 40 bytes are the name).
//
// Numbers are packed decimal (store/packed_decimal.h); dates three bytes, each two decimal digits:
// year - 80, month, day; entry and invoice numbers bytes of two decimal digits each.
//
// Chart record (279 bytes)          Journal record (99 bytes)        VAT record (374 bytes)
//   8  8  account code                4  8  account code               8  1  book "1" issued, "2"
//  20 40  name (DOS text)            16  3  date                              received
//  60 12  tax id                     19  1  document (its code)        9  3  date
//  72  7  opening debit (packed)     20  4  entry number              14  4  invoice number
//  79  7  opening credit (packed)    43 30  concept (DOS text)        21  4  entry number
//                                    73  7  amount (packed)           95  8  account
//                                    80  1  side: "D" debit          109 63  9 bases (7 packed)
//                                                                    172 18  9 rates (2 packed,
//                                                                            tenths in the last)
//                                                                    190 63  9 VAT amounts
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace xfer::cci {

inline constexpr std::size_t kChartRecord = 279;
inline constexpr std::size_t kJournalRecord = 99;
inline constexpr std::size_t kVatRecord = 374;
inline constexpr int kVatSlots = 9;

// The files of company `company` (three digits) and year `year` (two digits) in `folder`.
struct CciFiles {
  std::filesystem::path chart, journal, vat, company_data;
};
CciFiles FilesOf(const std::filesystem::path& folder, std::string_view company,
                 std::string_view year);

// A 3-byte date.
struct CciDate {
  int year = 0;  // four digits: 1980 + the first byte's digits
  int month = 0;
  int day = 0;
  bool valid() const;
  std::string Text() const;      // "dd/mm/yy": the year's last two digits
  std::string FullText() const;  // "dd/mm/yyyy"
};
CciDate DateOf(std::string_view bytes);

// Bytes of two decimal digits each, as one number (00 00 01 05 is 105).
std::int64_t DigitPairs(std::string_view bytes);

struct CciAccount {
  std::string code;  // trimmed; empty when it starts with a byte 0
  std::string name;  // Windows text, trimmed
  std::string tax_id;
  std::int64_t opening_debit = 0;
  std::int64_t opening_credit = 0;
};
CciAccount AccountOf(std::string_view record);

struct CciLine {
  std::string account;  // trimmed; empty when it starts with a byte 0
  CciDate date;
  std::string document;  // the document byte's code as decimal text
  std::int64_t entry = 0;
  std::string text;  // Windows text, trimmed; empty when it starts with a byte 0
  std::int64_t amount = 0;
  bool debit = false;
};
CciLine LineOf(std::string_view record);

struct CciVatSlot {
  std::int64_t base = 0;
  double rate = 0;
  std::int64_t vat = 0;
};
struct CciInvoice {
  char book = 0;  // '1' issued, '2' received, anything else not a VAT record
  unsigned char date_first_byte = 0;
  CciDate date;
  std::int64_t invoice = 0;
  std::int64_t entry = 0;
  std::string account;
  std::array<CciVatSlot, kVatSlots> slots{};
};
CciInvoice InvoiceOf(std::string_view record);

}  // namespace xfer::cci
