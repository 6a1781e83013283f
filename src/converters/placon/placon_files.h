// The files of a PLACON EXTRA company: the master file (chart), the journal and the concepts file
// of standard line texts. They have no header; records start at byte 0 and have fixed lengths.
//
// Master (133 bytes): account code 1-7 (a "-" inside it stands for a blank), title 8-29.
// Journal (64 bytes): date 1-6 (DDMMYY), entry number 7-11, concept number 12-13 (0 or blank:
// none), line text 14-35, account 36-42, side 43 ("D" debit, "H" credit), amount 44-55 (decimal
// text).
// Concepts: records of 20 bytes, concept n at byte (n - 1) * 20.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "frame/field_span.h"
#include "store/codecs.h"
#include "store/run_report.h"

namespace xfer::placon {

inline constexpr std::size_t kMasterRecord = 133;
inline constexpr std::size_t kJournalRecord = 64;
inline constexpr std::size_t kConceptRecord = 20;

namespace master {
inline constexpr FieldSpan kCode{1, 7};
inline constexpr FieldSpan kTitle{8, 22};
}  // namespace master

namespace journal {
inline constexpr FieldSpan kDate{1, 6};
inline constexpr FieldSpan kEntry{7, 5};
inline constexpr FieldSpan kConcept{12, 2};
inline constexpr FieldSpan kText{14, 22};
inline constexpr FieldSpan kAccount{36, 7};
inline constexpr FieldSpan kSide{43, 1};
inline constexpr FieldSpan kAmount{44, 12};
}  // namespace journal

// The day of a DDMMYY date; a two-digit year below `pivot` is one of the 2000s. Year 0 when the
// text is not a valid date.
CalendarDay DayOf(std::string_view ddmmyy, std::string_view pivot);

// The concepts of the concepts file, kept in memory: a concept number has two digits, so at most
// 99 records are read.
class Concepts {
 public:
  explicit Concepts(const std::filesystem::path& path);

  // The text of concept `number`; none when the file does not hold it.
  std::optional<std::string_view> Find(long long number) const;

 private:
  std::string bytes_;
};

}  // namespace xfer::placon
