/*
 * Looks through each Access database found at the path for one whose table names include both
 * "Asientos Contables" and "Libro Facturas", and returns a strong probe with --source set to the
 * first such database. It then adds --year from the first five-character table named "VH0" plus
 * two digits. When no database has both tables, the probe is empty.
 */
#include "converters/golden_win/golden_win_probe.h"

#include <cctype>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace xfer::golden_win {

Probe ProbeGoldenWin(const std::filesystem::path& path) {
  for (const std::filesystem::path& database : AccessDatabasesAt(path)) {
    const std::vector<std::string> tables = AccessTableNames(database);
    if (!HasTableNamed(tables, "Asientos Contables") || !HasTableNamed(tables, "Libro Facturas")) {
      continue;
    }
    Probe probe{Certainty::kStrong,
                {database.filename().string() + ": tablas Asientos Contables y Libro Facturas"},
                {"--source", database.string()}};
    // The year of the first table "VH0" + yy, the century by the package's pivot 30.
    for (const std::string& table : tables) {
      if (table.size() != 5 || !SameName(table.substr(0, 3), "VH0")) continue;
      const std::string yy = table.substr(3);
      if (!std::isdigit(static_cast<unsigned char>(yy[0])) ||
          !std::isdigit(static_cast<unsigned char>(yy[1]))) {
        continue;
      }
      // The two digits are compared as text against the pivot. For example, "VH025" gives "25",
      // which is below "30", so the year is "2025"; "VH097" gives "1997".
      const std::string year = (yy < "30" ? "20" : "19") + yy;
      probe.arguments.insert(probe.arguments.end(), {"--year", year});
      probe.reasons.push_back("tabla " + table + ": año " + year);
      break;
    }
    return probe;
  }
  return {};
}

}  // namespace xfer::golden_win
