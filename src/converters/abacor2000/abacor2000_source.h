// Reading an Abacor 2000 Office database: its tables by name, values by position or column name,
// as the converter hands them to the company writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/access_database.h"
#include "store/user_port.h"

namespace xfer::abacor2000 {

// The fiscal years of the database: column 0 of "Ejercicios" as text, in table order. Stops the
// program when the database cannot be read.
std::vector<std::string> ListYears(const std::filesystem::path& database);

// A value as Windows text for the writer.
std::string TextOf(const AccessValue& value);

// A date value as "dd/mm/yyyy"; empty for Null.
std::string DayText(const AccessValue& value);

// A number as the six digits of an entry number.
std::string EntryText(const AccessValue& value);

// True when a year column (a number or a text) holds the year `year` ("2001").
bool IsYear(const AccessValue& value, const std::string& year);

// Walks the rows of table `name` in stored order, the gauge showing the share done every 100
// rows. Returns the rows walked, or -1 when the database has no such table.
// True when the database holds table `name` (without regard to case).
bool HasTable(const AccessDatabase& database, const std::string& name);

template <typename Each>
std::int64_t ForEachRow(const AccessDatabase& database, const std::string& name, UserPort& port,
                        Each&& each) {
  if (!HasTable(database, name)) return -1;
  AccessTable table = database.OpenTable(name);
  const auto total = static_cast<std::int64_t>(table.RowCount());
  port.Gauge(0, total);
  std::int64_t rows = 0;
  while (table.Next()) {
    each(table);
    if (++rows % 100 == 0) port.Gauge(rows, total);
  }
  port.Gauge(-1);
  return rows;
}

}  // namespace xfer::abacor2000
