/*
 * Looks through the .sdf files of the probed folder for a chart export whose seventh character
 * from the end is "p" and whose journal sibling ("p" made "d") exists. The first such pair gives a
 * weak probe with --chart. The probe becomes strong, with counts of accounts and lines, when both
 * file sizes fit their record lengths.
 */
#include "converters/microfusion/microfusion_probe.h"

#include <optional>
#include <string>

#include "converters/microfusion/microfusion_files.h"
#include "platform/paths.h"

namespace xfer::microfusion {

Probe ProbeMicrofusion(const std::filesystem::path& path) {
  const std::filesystem::path folder = ProbeFolder(path);
  for (const std::string& name : FileNamesLike(folder, "", ".sdf")) {
    // OR-ing with 0x20 lowers an ASCII "P" to "p", so "MFBL5P00.SDF" matches as well as
    // "mfbl5p00.sdf".
    if (name.size() < 7 || (name[name.size() - 7] | 0x20) != 'p') continue;
    const std::string journal_name = SiblingExport(name, 'd');
    const auto journal = FindFileNamed(folder, journal_name);
    // A chart without its journal beside it is skipped, and the next .sdf file is tried.
    if (!journal) continue;
    const std::filesystem::path chart = JoinPath(folder, name);
    const std::uintmax_t chart_size = FileSizeOf(chart);
    const std::uintmax_t journal_size = FileSizeOf(*journal);
    Probe probe{Certainty::kWeak, {name + " y " + journal_name}, {"--chart", chart.string()}};
    if (RecordsFit(chart_size, 0, kChartRecord) && RecordsFit(journal_size, 0, kJournalRecord)) {
      probe.certainty = Certainty::kStrong;
      // The counts are the sizes divided by the record lengths. For example, a chart of 4800 bytes
      // gives 100 cuentas, and a journal of 12800 bytes gives 100 apuntes.
      probe.reasons = {name + ": " + CountText(chart_size / kChartRecord, "cuenta", "cuentas") +
                       ", " + journal_name + ": " +
                       CountText(journal_size / kJournalRecord, "apunte", "apuntes")};
    }
    return probe;
  }
  return {};
}

}  // namespace xfer::microfusion
