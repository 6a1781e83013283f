/*
 * Builds the Access source box for a converter window and finds a database's fiscal years from its
 * per-year journal tables. LoadYearTables first checks the path with IsAccessDatabasePath. When
 * that fails it warns through the user port and gives no years; otherwise it opens the database
 * and lists its tables with JournalYearTables.
 */
#include "frame/access_years.h"

#include <cctype>
#include <utility>

#include "platform/paths.h"

namespace xfer {

Box AccessDatabaseBox(std::string caption, std::string default_path, std::string help) {
  return {.key = "source",
          .caption = std::move(caption),
          .value = default_path,
          .browse = Browse{.button = "?",
                           .filter = "Base de datos Access (*.mdb)|*.mdb",
                           .file_name = default_path,
                           .chosen = [](const std::string& file,
                                        FormValues& values) { values.Set("source", file); }},
          .option = {.name = "--source",
                     .help = std::move(help),
                     .placeholder = "DB.mdb",
                     .fallback = default_path,
                     .source_path = true}};
}

bool IsAccessDatabasePath(std::string_view path) {
  if (path.size() < 3) return false;
  const std::string_view ending = path.substr(path.size() - 3);
  for (std::size_t i = 0; i < ending.size(); ++i) {
    // The ending is compared in upper case, and the file system is consulted only after it
    // matches.
    if (std::toupper(static_cast<unsigned char>(ending[i])) != "MDB"[i]) return false;
  }
  return FileExists(std::string(path));
}

std::string DatabaseNotFoundText(std::string_view path) {
  return "Base de datos " + std::string(path) + " No encontrado ";
}

std::vector<YearTable> JournalYearTables(const AccessDatabase& database) {
  std::vector<YearTable> years;
  for (const std::string& name : database.TableNames()) {
    // At least five characters: "VH0" plus the two that give the year, so "VH000398" gives "98".
    if (name.size() < 5 || name.compare(0, 3, "VH0") != 0) continue;
    years.push_back({name.substr(name.size() - 2), name});
  }
  return years;
}

std::vector<YearTable> LoadYearTables(UserPort& port, std::string_view path) {
  if (!IsAccessDatabasePath(path)) {
    port.ShowMessage(DatabaseNotFoundText(path), "", Icon::kWarning, Buttons::kOk);
    return {};
  }
  // The database is opened only for the listing and is not kept afterwards.
  return JournalYearTables(AccessDatabase(std::string(path)));
}

}  // namespace xfer
