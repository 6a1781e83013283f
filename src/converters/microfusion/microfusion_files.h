// The three fixed-width text exports of a Microfusión company: the chart, the journal and the VAT
// book. They have no header and no deletion mark; every field is text, numbers are decimal texts
// and dates are written DD?MM?YYYY (day, one character, month, one character, year).
//
// Chart (48 bytes): code 0-9 (a code shorter than 10 characters ends with "\"), title 11-47.
// Journal (128 bytes): entry number 7-12, date 14-23, text 25-59, account 61-70, side 72 ("1"
// debit, "2" credit), debit amount 74-84, credit amount 86-96.
// VAT book (87 bytes): book 0 ("R" received, "E" issued invoices), invoice date 12-21, invoice
// number 25-37, account 39-48, taxable base 50-58, VAT rate 60-64, VAT amount 66-74.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "frame/field_span.h"
#include "store/codecs.h"

namespace xfer::microfusion {

inline constexpr std::size_t kChartRecord = 48;
inline constexpr std::size_t kJournalRecord = 128;
inline constexpr std::size_t kVatRecord = 87;

namespace chart {
inline constexpr FieldSpan kCode{0, 10};
inline constexpr FieldSpan kTitle{11, 37};
}  // namespace chart

namespace journal {
inline constexpr FieldSpan kEntry{7, 6};
inline constexpr FieldSpan kDate{14, 10};
inline constexpr FieldSpan kText{25, 35};
inline constexpr FieldSpan kAccount{61, 10};
inline constexpr FieldSpan kSide{72, 1};
inline constexpr FieldSpan kDebit{74, 11};
inline constexpr FieldSpan kCredit{86, 11};
}  // namespace journal

namespace vat {
inline constexpr FieldSpan kBook{0, 2};
inline constexpr FieldSpan kDate{12, 10};
inline constexpr FieldSpan kInvoice{25, 13};
inline constexpr FieldSpan kAccount{39, 10};
inline constexpr FieldSpan kBase{50, 9};
inline constexpr FieldSpan kRate{60, 5};
inline constexpr FieldSpan kAmount{66, 9};
}  // namespace vat

// The day of a DD?MM?YYYY date field; year 0 when it is not a valid date.
CalendarDay DayOf(std::string_view field);

// The path of the journal (`letter` "d") or the VAT book ("i") of the chart export `chart`: its
// file name with the seventh character from the end made `letter` ("mfbl5p00.sdf" gives
// "mfbl5d00.sdf"); a file name shorter than seven characters stays as it is.
std::string SiblingExport(const std::string& chart, char letter);

}  // namespace xfer::microfusion
