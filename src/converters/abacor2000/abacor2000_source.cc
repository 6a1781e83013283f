/*
 * Reads an Abacor 2000 Office Access database in the text forms the company writer takes. It lists
 * the years of "Ejercicios" and turns values into Windows text, "dd/mm/yyyy" dates and six-digit
 * entry numbers. It also matches a year column and looks a table up by name, which ForEachRow does
 * before opening any table.
 */
#include "converters/abacor2000/abacor2000_source.h"

#include <cstdio>

#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/text_encoding.h"

namespace xfer::abacor2000 {

std::vector<std::string> ListYears(const std::filesystem::path& database) {
  std::vector<std::string> years;
  AccessDatabase db(database);
  AccessTable table = db.OpenTable("Ejercicios");
  while (table.Next()) years.push_back(table.Value(0).Text());
  return years;
}

std::string TextOf(const AccessValue& value) { return Utf8ToCp1252(value.Text()); }

std::string DayText(const AccessValue& value) {
  if (value.IsNull()) return "";
  const AccessDate date = value.Date();
  char text[16];
  // The remainders keep each part within its width: 5 March 2001 gives "05/03/2001".
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day % 100, date.month % 100,
                date.year % 10000);
  return text;
}

std::string EntryText(const AccessValue& value) {
  const double number = value.Number();
  // A negative number becomes 0 and any fraction is dropped: 12.7 gives "000012".
  return ZeroPadded(number < 0 ? 0 : static_cast<std::int64_t>(number), 6);
}

bool IsYear(const AccessValue& value, const std::string& year) {
  // Both sides are trimmed, so a year column holding " 2001" matches "2001".
  return std::string(TrimBlanks(value.Text())) == std::string(TrimBlanks(year));
}

bool HasTable(const AccessDatabase& database, const std::string& name) {
  for (const std::string& table : database.TableNames()) {
    if (SameName(table, name)) return true;
  }
  return false;
}

}  // namespace xfer::abacor2000
