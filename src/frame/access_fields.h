// Values of Access rows as the Tabulon tables take them.
#pragma once

#include <string>
#include <string_view>

#include "frame/access_database.h"

namespace xfer {

// True when `database` holds the table `name` (matched without regard to case).
bool HasTable(const AccessDatabase& database, std::string_view name);

// The position of column `name` of `table` (matched without regard to case), found once before
// the rows are walked. Throws StopProgram naming the table and the column when there is none.
std::size_t RequiredColumn(const AccessTable& table, std::string_view name);

// The value's text in Windows-1252, for a Tabulon field; "" for Null.
std::string TabulonText(const AccessValue& value);

// The same without leading and trailing blanks.
std::string TrimmedTabulonText(const AccessValue& value);

// A date value (or a "dd/mm/yyyy" or "dd/mm/yy" text) as its day: a four-digit year as it is, a
// two-digit year in the 1900s, or in the 2000s when below `pivot` (two digits). Null, unreadable
// dates and years outside 1900-2099 give year 0.
AccessDate DayOf(const AccessValue& value, std::string_view pivot);

// The stored date YYMMDD of `day` (StoredDate); "" when its year is 0.
std::string StoredDateOf(const AccessDate& day);

}  // namespace xfer
