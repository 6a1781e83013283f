// The files of a Bastos company: headerless files of fixed-length records from byte 0, whose
// numbers are unsigned big-endian integers and whose dates are day numbers.
//
// Journal (40 bytes):  date 0-1 (day number), entry 2-4, line type 5 ("D" debit, "H" credit, "X"
//                      debit of the account and credit of the counter account), account 6-9,
//                      counter account 10-13, concept number 14 (0 to 255), line text 15-33 (DOS
//                      text), amount 34-38 (whole units), 39 unused.
// Chart (42 bytes):    account code 0-4 (text; may hold bytes 0), name 5-36 (DOS text).
// Master (537 bytes):  account number 0-3, name 4-35 (DOS text); the rest unused.
// Concepts (20 bytes): "CONCEPTO" beside the journal; record k (from 1) is concept k, DOS text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/field_span.h"
#include "store/codecs.h"

namespace xfer::bastos {

inline constexpr std::size_t kJournalRecord = 40;
inline constexpr std::size_t kChartRecord = 42;
inline constexpr std::size_t kMasterRecord = 537;
inline constexpr std::size_t kConceptRecord = 20;

namespace journal {
inline constexpr FieldSpan kDate{0, 2};
inline constexpr FieldSpan kEntry{2, 3};
inline constexpr FieldSpan kType{5, 1};
inline constexpr FieldSpan kAccount{6, 4};
inline constexpr FieldSpan kCounterAccount{10, 4};
inline constexpr FieldSpan kConcept{14, 1};
inline constexpr FieldSpan kText{15, 19};
inline constexpr FieldSpan kAmount{34, 5};
}  // namespace journal

namespace chart {
inline constexpr FieldSpan kCode{0, 5};
inline constexpr FieldSpan kName{5, 32};
}  // namespace chart

namespace master {
inline constexpr FieldSpan kAccount{0, 4};
inline constexpr FieldSpan kName{4, 32};
}  // namespace master

// The value of an unsigned big-endian number: the last byte weighs 1, the one before it 256, and
// so on. REQUIRES: bytes.size() <= 8.
std::uint64_t BastosNumber(std::string_view bytes);

// BastosNumber as decimal digits, without blanks ("0" for zero).
std::string BastosNumberText(std::string_view bytes);

// The day of day number `number`, day 1 being 1 January 1937 (1 January 1985 is day 17533, 1
// January 2000 day 23011); year 0 for day 0 and for days after 31 December 2099, which a stored
// date cannot hold.
CalendarDay BastosDay(std::uint64_t number);

}  // namespace xfer::bastos
