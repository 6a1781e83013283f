/*
 * Reads Access rows for Tabulon tables: it checks that a table and its columns exist, turns values
 * into Windows-1252 text, and brings dates to four-digit years within 1900-2099. Year 0 marks a
 * missing date, and StoredDateOf turns it into an empty string. RequiredColumn is called once per
 * column before the rows are walked.
 */
#include "frame/access_fields.h"

#include <algorithm>

#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/stop_program.h"
#include "store/text_encoding.h"

namespace xfer {

bool HasTable(const AccessDatabase& database, std::string_view name) {
  const std::vector<std::string> names = database.TableNames();
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& table) { return SameName(table, name); });
}

std::size_t RequiredColumn(const AccessTable& table, std::string_view name) {
  if (const auto position = table.FindColumn(name)) return *position;
  throw StopProgram("La tabla " + table.name() + " no tiene la columna " + std::string(name) + ".");
}

std::string TabulonText(const AccessValue& value) { return Utf8ToCp1252(value.Text()); }

std::string TrimmedTabulonText(const AccessValue& value) {
  return std::string(TrimBlanks(TabulonText(value)));
}

AccessDate DayOf(const AccessValue& value, std::string_view pivot) {
  AccessDate day = value.Date();
  if (day.year >= 0 && day.year < 100) {
    // Only a two-character pivot is read, and any other pivot means 80. With pivot "30", year 25
    // becomes 2025 and 45 becomes 1945; with no pivot, 79 becomes 2079.
    const int pivot_year = (pivot.size() == 2) ? (pivot[0] - '0') * 10 + (pivot[1] - '0') : 80;
    day.year += day.year < pivot_year ? 2000 : 1900;
  }
  // The range check runs after the year is widened, so a bad month or day still gives the empty
  // date.
  if (day.year < 1900 || day.year > 2099 || day.month < 1 || day.month > 12 || day.day < 1 ||
      day.day > 31) {
    return {};
  }
  return day;
}

std::string StoredDateOf(const AccessDate& day) {
  return day.year == 0 ? std::string() : StoredDate(day.year, day.month, day.day);
}

}  // namespace xfer
