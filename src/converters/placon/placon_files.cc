/*
 * Reads PLACON dates and concepts. DayOf turns a DDMMYY field into a day, choosing the century by
 * a two-digit pivot. Concepts loads at most 99 records of 20 bytes in one read, so Find is only a
 * bounds-checked slice of memory.
 */
#include "converters/placon/placon_files.h"

#include "frame/journal_pass.h"
#include "platform/source_file.h"

namespace xfer::placon {

namespace {

// The number of the two digits at `at`; -1 when one is not a digit.
int TwoDigits(std::string_view text, std::size_t at) {
  if (at + 2 > text.size()) return -1;
  const char tens = text[at];
  const char units = text[at + 1];
  if (tens < '0' || tens > '9' || units < '0' || units > '9') return -1;
  return (tens - '0') * 10 + (units - '0');
}

constexpr long long kMaxConcept = 99;

}  // namespace

CalendarDay DayOf(std::string_view ddmmyy, std::string_view pivot) {
  const int year = TwoDigits(ddmmyy, 4);
  if (year < 0) return {};
  // With pivot "50", year 24 is 2024 and year 75 is 1975.
  const int century = year < TwoDigits(pivot, 0) ? 2000 : 1900;
  return ValidDay(century + year, TwoDigits(ddmmyy, 2), TwoDigits(ddmmyy, 0));
}

Concepts::Concepts(const std::filesystem::path& path)
    : bytes_(SourceFile(path).Read(0, kMaxConcept * kConceptRecord)) {}

std::optional<std::string_view> Concepts::Find(long long number) const {
  if (number < 1 || number > kMaxConcept) return std::nullopt;
  const std::size_t at = static_cast<std::size_t>(number - 1) * kConceptRecord;
  // A concepts file shorter than the requested record gives none.
  if (at + kConceptRecord > bytes_.size()) return std::nullopt;
  return std::string_view(bytes_).substr(at, kConceptRecord);
}

}  // namespace xfer::placon
