/*
 * Looks through the Access databases at a path for the first one holding a table "Ejercicios".
 * Having "Apuntes" as well as at least one readable year makes the guess strong; otherwise it is
 * weak. The probe names that database as the argument and, when years were read, adds "--year"
 * with the first listed year. A folder without such a database gives an empty probe.
 */
#include "converters/abacor2000/abacor2000_probe.h"

#include <string>
#include <vector>

#include "converters/abacor2000/abacor2000_source.h"
#include <exception>

namespace xfer::abacor2000 {

Probe ProbeAbacor2000(const std::filesystem::path& path) {
  for (const std::filesystem::path& database : AccessDatabasesAt(path)) {
    const std::vector<std::string> tables = AccessTableNames(database);
    if (!HasTableNamed(tables, "Ejercicios")) continue;
    std::vector<std::string> years;
    // A failure to read the years only weakens the probe; it does not end the search.
    try {
      years = ListYears(database);
    } catch (const std::exception&) {
    }
    Probe probe{HasTableNamed(tables, "Apuntes") && !years.empty() ? Certainty::kStrong
                                                                    : Certainty::kWeak,
                {database.filename().string() + ": tabla Ejercicios con " +
                 CountText(years.size(), "año", "años")},
                {database.string()}};
    if (!years.empty()) probe.arguments.insert(probe.arguments.end(), {"--year", years.front()});
    return probe;
  }
  return {};
}

}  // namespace xfer::abacor2000
