/*
 * Recognises a C Plus folder. The result is weak when EMPRESA.dat, plan.dat and ASIENTOS.DAT are
 * all present, and strong when plan.dat and ASIENTOS.DAT are also whole numbers of their fixed
 * record lengths. The strong result adds the record counts as a reason.
 */
#include "converters/cplus/cplus_probe.h"

#include <optional>
#include <string>

#include "converters/cplus/cplus_files.h"

namespace xfer::cplus {

Probe ProbeCPlus(const std::filesystem::path& path) {
  const std::filesystem::path folder = ProbeFolder(path);
  const auto company = FindFileNamed(folder, kCompanyFile);
  const auto chart = FindFileNamed(folder, kChartFile);
  const auto journal = FindFileNamed(folder, kJournalFile);
  if (!company || !chart || !journal) return {};
  Probe probe{Certainty::kWeak, {"EMPRESA.dat, plan.dat y ASIENTOS.DAT"},
              {"--source", folder.string()}};
  const std::uintmax_t chart_size = FileSizeOf(*chart);
  const std::uintmax_t journal_size = FileSizeOf(*journal);
  // Worked example: a plan.dat of 2530 bytes fits 253-byte records and is reported as 10 cuentas.
  // Both files are read with no header, hence the offset 0.
  if (RecordsFit(chart_size, 0, kChartRecord) && RecordsFit(journal_size, 0, kJournalRecord)) {
    probe.certainty = Certainty::kStrong;
    probe.reasons.push_back(
        "plan.dat: " + CountText(chart_size / kChartRecord, "cuenta", "cuentas") +
        ", ASIENTOS.DAT: " + CountText(journal_size / kJournalRecord, "apunte", "apuntes"));
  }
  return probe;
}

}  // namespace xfer::cplus
