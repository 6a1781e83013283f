// The data files of a PRISMA G/3 company: the master file (chart), the journal history, the bills
// portfolio and the VAT book.
//
// Each file is a sequence of fixed-length records from its first byte; the record length is the
// 16-bit little-endian signed integer at byte 4, and the first record is the file's own header,
// never read as data. Dates are day numbers (32-bit little-endian) counted from 28 February 1700,
// amounts 8-byte IEEE doubles, VAT rates the code of one byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "frame/file_pass.h"
#include "frame/field_span.h"
#include "store/codecs.h"
#include "store/run_report.h"

namespace xfer::prisma {

namespace master {
inline constexpr FieldSpan kCode{1, 10};
inline constexpr FieldSpan kTitle{11, 35};
inline constexpr std::size_t kMinimum = kTitle.end();
}  // namespace master

namespace history {
inline constexpr FieldSpan kAccount{1, 10};
inline constexpr FieldSpan kDay{17, 4};
inline constexpr FieldSpan kEntry{25, 6};
inline constexpr FieldSpan kText1{31, 15};
inline constexpr FieldSpan kText2{46, 35};
inline constexpr FieldSpan kSide{81, 1};  // "D" debit, "H" credit
inline constexpr FieldSpan kAmount{82, 8};
inline constexpr std::size_t kMinimum = kAmount.end();
}  // namespace history

namespace bills {
inline constexpr FieldSpan kPortfolio{1, 2};
inline constexpr FieldSpan kAccount{7, 10};
inline constexpr FieldSpan kDueDay{17, 4};
inline constexpr FieldSpan kText1{37, 15};
inline constexpr FieldSpan kText2{52, 35};
inline constexpr FieldSpan kAmount{88, 8};
inline constexpr std::size_t kMinimum = kAmount.end();
}  // namespace bills

namespace vat {
inline constexpr FieldSpan kBook{1, 1};  // "E" issued, "R" received invoices
inline constexpr FieldSpan kAccount{2, 10};
inline constexpr FieldSpan kInvoice{13, 7};
inline constexpr FieldSpan kDay{26, 4};
inline constexpr FieldSpan kBase{44, 8};
inline constexpr FieldSpan kRate{52, 1};
inline constexpr FieldSpan kAmount{54, 8};
inline constexpr FieldSpan kName{143, 35};
inline constexpr FieldSpan kTaxNumber{178, 15};
inline constexpr std::size_t kMinimum = kTaxNumber.end();
}  // namespace vat

// The calendar day of day number `number` (day 1 is 1 March 1700, Gregorian calendar); year 0
// for a number of 0 or less and for a day outside the years 1900 to 2099 (no stored date).
CalendarDay DayOfNumber(std::int32_t number);

// The record length a PRISMA file states (bytes 4-5); none when the file is shorter than 6 bytes.
std::optional<int> StatedRecordLength(const std::filesystem::path& path);

// The records of a PRISMA file after its header record. A record length of 0 or less, or shorter
// than `minimum` (the end of the last field read), is refused with a warning in `report` naming
// the file: the file then gives no record.
class PrismaPass : public FilePass {
 public:
  PrismaPass(UserPort& port, RunReport& report, const std::filesystem::path& path,
             std::size_t minimum);

 private:
  static SourceLayout Layout(RunReport& report, const std::filesystem::path& path,
                             std::size_t minimum);
};

}  // namespace xfer::prisma
