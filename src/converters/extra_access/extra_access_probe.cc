/*
 * Scans each Access database found at the path and returns a strong probe for the first one
 * holding a journal table "VH0..." whose "VC" twin also exists. The probe carries --source and one
 * --year per such pair. When no database qualifies, an empty Probe is returned.
 */
#include "converters/extra_access/extra_access_probe.h"

#include <string>
#include <vector>

#include "platform/paths.h"

namespace xfer::extra_access {

Probe ProbeExtraAccess(const std::filesystem::path& path) {
  for (const std::filesystem::path& database : AccessDatabasesAt(path)) {
    const std::vector<std::string> tables = AccessTableNames(database);
    std::vector<std::string> years;
    for (const std::string& table : tables) {
      if (table.size() < 5 || !SameName(table.substr(0, 3), "VH0")) continue;
      // The year is the table name's last two characters: "VH000398" pairs with "VC000398" and
      // gives "98".
      if (HasTableNamed(tables, "VC" + table.substr(2))) years.push_back(table.substr(table.size() - 2));
    }
    if (years.empty()) continue;
    Probe probe{Certainty::kStrong, {}, {"--source", database.string()}};
    std::string listed;
    for (const std::string& year : years) {
      probe.arguments.insert(probe.arguments.end(), {"--year", year});
      listed += (listed.empty() ? "" : ", ") + year;
    }
    probe.reasons.push_back(database.filename().string() + ": tablas VH0 y VC0 de los años " + listed);
    return probe;
  }
  return {};
}

}  // namespace xfer::extra_access
