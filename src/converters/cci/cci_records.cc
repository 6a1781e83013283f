/*
 * Decodes the fixed-offset fields of CCI chart, journal and VAT records into plain structs, and
 * builds the four file paths of a company and year. Dates and entry or invoice numbers are read
 * byte by byte through PackedByteValue, while amounts, balances and rates go through PackedNumber.
 * Text fields pass through TextAt, which blanks unused fields and converts DOS text before
 * trimming.
 */
#include "converters/cci/cci_records.h"

#include <cstdio>

#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/packed_decimal.h"

namespace xfer::cci {

namespace {

unsigned char Byte(std::string_view record, std::size_t offset) {
  return static_cast<unsigned char>(record[offset]);
}

// A text field; empty when it starts with a byte 0 (an unused record).
std::string TextAt(std::string_view record, std::size_t offset, std::size_t width, bool dos) {
  const std::string_view field = record.substr(offset, width);
  // Only the first byte is tested, so a field starting with byte 0 reads as empty even if later
  // bytes hold text.
  if (field.empty() || field[0] == '\0') return "";
  return std::string(TrimBlanks(dos ? DosToWindowsText(field) : std::string(field)));
}

// Gregorian rule: 1996 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

CciFiles FilesOf(const std::filesystem::path& folder, std::string_view company,
                 std::string_view year) {
  const std::string stem = "g" + std::string(company) + std::string(year);
  return {JoinPath(folder, stem + "cu.dat"), JoinPath(folder, stem + "mo.dat"),
          JoinPath(folder, stem + "fa.dat"), JoinPath(folder, stem + "pe.dat")};
}

bool CciDate::valid() const {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  // February gains its 29th day only in a leap year, so 29/02/1997 is refused while 29/02/1996
  // passes; the default all-zero date fails on month 0.
  return day <= kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

std::string CciDate::Text() const {
  char text[16];
  // Each part is reduced modulo 100 so it prints as two digits and fits the buffer: 5 March 1996
  // gives "05/03/96".
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", day % 100, month % 100, year % 100);
  return text;
}

std::string CciDate::FullText() const {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", day % 100, month % 100, year % 10000);
  return text;
}

CciDate DateOf(std::string_view bytes) {
  CciDate date;
  // Fewer than three bytes leave the all-zero date, which valid() rejects.
  if (bytes.size() < 3) return date;
  // A first byte holding the digits 16 gives 1980 + 16 = 1996.
  date.year = 1980 + PackedByteValue(Byte(bytes, 0));
  date.month = PackedByteValue(Byte(bytes, 1));
  date.day = PackedByteValue(Byte(bytes, 2));
  return date;
}

std::int64_t DigitPairs(std::string_view bytes) {
  std::int64_t number = 0;
  for (const char byte : bytes)
    number = number * 100 + PackedByteValue(static_cast<unsigned char>(byte));
  return number;
}

CciAccount AccountOf(std::string_view record) {
  CciAccount account;
  account.code = TextAt(record, 8, 8, false);
  account.name = TextAt(record, 20, 40, true);
  account.tax_id = TextAt(record, 60, 12, false);
  account.opening_debit = PackedNumber(record.substr(72, 7));
  account.opening_credit = PackedNumber(record.substr(79, 7));
  return account;
}

CciLine LineOf(std::string_view record) {
  CciLine line;
  line.account = TextAt(record, 4, 8, false);
  line.date = DateOf(record.substr(16, 3));
  // The byte's numeric value becomes decimal text, so a byte of value 3 gives "3".
  line.document = std::to_string(Byte(record, 19));
  line.entry = DigitPairs(record.substr(20, 4));
  line.text = TextAt(record, 43, 30, true);
  line.amount = PackedNumber(record.substr(73, 7));
  // Every byte other than 'D', blanks included, makes the line a credit.
  line.debit = record[80] == 'D';
  return line;
}

CciInvoice InvoiceOf(std::string_view record) {
  CciInvoice invoice;
  invoice.book = record[8];
  // The raw first date byte is kept so ConvertVat can spot unused records whose byte is 0 or 1.
  invoice.date_first_byte = Byte(record, 9);
  invoice.date = DateOf(record.substr(9, 3));
  invoice.invoice = DigitPairs(record.substr(14, 4));
  invoice.entry = DigitPairs(record.substr(21, 4));
  invoice.account = TextAt(record, 95, 8, false);
  for (std::size_t slot = 0; slot < kVatSlots; ++slot) {
    // Slot n's base sits at 109 + 7n, so slot 8 ends at byte 171, just before the rates at 172 +
    // 2n; its VAT amount starts at 190 + 7n, so the last one ends at byte 252.
    invoice.slots[slot].base = PackedNumber(record.substr(109 + 7 * slot, 7));
    // The last byte's digit counts tenths: 07 5C is 7.5.
    invoice.slots[slot].rate =
        static_cast<double>(PackedNumber(record.substr(172 + 2 * slot, 2))) / 10;
    invoice.slots[slot].vat = PackedNumber(record.substr(190 + 7 * slot, 7));
  }
  return invoice;
}

}  // namespace xfer::cci
