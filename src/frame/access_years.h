// The source of the converters of Access databases: the database box of their window, and the
// fiscal years of a database that keeps one journal table per year, named "VH0" followed by more
// characters, the year being the name's last two characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/access_database.h"
#include "frame/converter.h"
#include "store/user_port.h"

namespace xfer {

// The box (key "source") of the database: `caption`, `default_path`, a "?" button whose chosen
// file fills it, and the option --source, a source path, with `help`.
Box AccessDatabaseBox(std::string caption, std::string default_path, std::string help);

struct YearTable {
  std::string year;   // the last two characters of the table's name: "98"
  std::string table;  // the journal table: "VH000398"
};

// True when `path` ends in "MDB" (in any case) and names an existing file.
bool IsAccessDatabasePath(std::string_view path);

// The warning for a path that names no database: "Base de datos " + path + " No encontrado ".
std::string DatabaseNotFoundText(std::string_view path);

// The tables of `database` whose names begin with "VH0", in catalog order, with their years.
std::vector<YearTable> JournalYearTables(const AccessDatabase& database);

// The year tables of the database at `path` (UTF-8). A path that names no database shows
// DatabaseNotFoundText as a warning and gives none; a file that is not a readable database
// stops the program (AccessDatabase).
std::vector<YearTable> LoadYearTables(UserPort& port, std::string_view path);

}  // namespace xfer
