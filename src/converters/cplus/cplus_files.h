// The files of a C Plus Contabilidad 8.1 company folder, every byte layout in one place. All are
// fixed-length records of text (offsets from 0); texts are Windows text, taken as they stand.
//
//   EMPRESA.dat   fiscal year 10-11 (two digits), company name 13-37
//   plan.dat      records of 253 bytes: account code 0-9 (the first 10 of a 15-character field),
//                 title 15-44 (the first 30 of 33)
//   ASIENTOS.DAT  records of 102 bytes: deletion flag 0 ("*"), date 1-4 (MMDD), entry number 5-9,
//                 account 12-19, line text 41-80, side 81 ("D" debit, "H" credit), amount 82-95
//   CTA_NIF.DAT   a header of 264 bytes, then records of 276 bytes: account 0-7, name 15-44, tax
//                 number 159-170, street 171-210, postal code 211-215, town 221-245, province
//                 246-260, further text 261-275
//
// C Plus keeps no VAT book: a journal line text may hold a VAT mark, "*S" (input VAT) or "*R"
// (output VAT), the VAT rate, "*", and the invoice reference up to the next "*" or the end of the
// text ("VENTA *R16*F-12*"). The first mark of a text counts.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "frame/field_span.h"
#include "store/codecs.h"

namespace xfer::cplus {

inline constexpr std::string_view kCompanyFile = "EMPRESA.dat";
inline constexpr std::string_view kChartFile = "plan.dat";
inline constexpr std::string_view kJournalFile = "ASIENTOS.DAT";
inline constexpr std::string_view kAccountDataFile = "CTA_NIF.DAT";

inline constexpr std::size_t kChartRecord = 253;
inline constexpr std::size_t kJournalRecord = 102;
inline constexpr std::size_t kAccountDataHeader = 264;
inline constexpr std::size_t kAccountDataRecord = 276;

namespace company {
inline constexpr FieldSpan kYear{10, 2};
inline constexpr FieldSpan kName{13, 25};
}  // namespace company

namespace chart {
inline constexpr FieldSpan kCode{0, 10};
inline constexpr FieldSpan kTitle{15, 30};
}  // namespace chart

namespace journal {
inline constexpr FieldSpan kMonthDay{1, 4};
inline constexpr FieldSpan kEntry{5, 5};
inline constexpr FieldSpan kAccount{12, 8};
inline constexpr FieldSpan kText{41, 40};
inline constexpr FieldSpan kSide{81, 1};
inline constexpr FieldSpan kAmount{82, 14};
}  // namespace journal

namespace account_data {
inline constexpr FieldSpan kAccount{0, 8};
inline constexpr FieldSpan kName{15, 30};
inline constexpr FieldSpan kTaxNumber{159, 12};
inline constexpr FieldSpan kStreet{171, 40};
inline constexpr FieldSpan kPostalCode{211, 5};
inline constexpr FieldSpan kTown{221, 25};
inline constexpr FieldSpan kProvince{246, 15};
inline constexpr FieldSpan kFurtherText{261, 15};
}  // namespace account_data

// The company of a C Plus folder, from its EMPRESA.dat.
struct CPlusCompany {
  std::string year;  // two characters, as stored
  std::string name;  // 25 characters, blanks included
};

// The company of `folder`; nothing when it holds no EMPRESA.dat. Throws StopProgram when its
// EMPRESA.dat cannot be read.
std::optional<CPlusCompany> ReadCPlusCompany(const std::filesystem::path& folder);

// The year of the two digits `year`: below `pivot` (two digits) in the 2000s, else in the 1900s;
// 0 when `year` is not two digits.
int FullYear(std::string_view year, std::string_view pivot);

// The day of a journal line's date field (MMDD) in the fiscal year `year` (four digits); year 0
// when it is no day of that year.
CalendarDay JournalDay(std::string_view month_day, int year);

// The VAT mark of a journal line text.
struct VatMark {
  char kind = 'S';               // 'S' input, 'R' output
  std::size_t at = 0;            // offset of the mark's "*"
  std::size_t rate_end = 0;      // offset of the "*" after the rate; npos when there is none
  std::string_view rate{};       // the characters between the mark and that "*"
  std::string_view reference{};  // after it, up to the next "*" or the end of the text
};

// The first VAT mark of `text`; nothing when it holds none.
std::optional<VatMark> FindVatMark(std::string_view text);

// The journal's text of a line, blanks at both ends removed: a VAT mark loses the characters after
// its "*" up to and including the next "*" ("VENTA *R16*F12" gives "VENTA *F12"); a mark with no
// "*" after its rate is kept.
std::string LineConcept(std::string_view text);

// An invoice reference without blanks at its ends and without a leading "FACT." (in any case).
std::string_view InvoiceReference(std::string_view reference);

}  // namespace xfer::cplus
