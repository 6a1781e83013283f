/*
 * Looks for a PLACON company in the probe folder. The first PLACONn.DAT that has a matching
 * ASIENTn.DAT is returned at once, so later pairs are never reported. That pair is weak unless
 * both files hold whole 133- and 64-byte records. A strong pair also replaces the reason with its
 * account and line counts.
 */
#include "converters/placon/placon_probe.h"

#include <optional>
#include <string>

#include "converters/placon/placon_files.h"
#include "platform/paths.h"

namespace xfer::placon {

Probe ProbePlacon(const std::filesystem::path& path) {
  const std::filesystem::path folder = ProbeFolder(path);
  for (const std::string& name : FileNamesLike(folder, "PLACON", ".DAT")) {
    const std::string number = NameMiddle(name, "PLACON", ".DAT");
    const auto journal = FindFileNamed(folder, "ASIENT" + number + ".DAT");
    if (!journal) continue;
    const std::filesystem::path master = JoinPath(folder, name);
    const auto concepts = FindFileNamed(folder, "CONCEP" + number + ".DAT");
    Probe probe{Certainty::kWeak, {name + " y " + journal->filename().string()},
                {"--master", master.string(), "--journal", journal->string(), "--concepts-file",
                 concepts ? concepts->string() : JoinPath(folder, "CONCEP" + number + ".DAT").string()}};
    const std::uintmax_t master_size = FileSizeOf(master);
    const std::uintmax_t journal_size = FileSizeOf(*journal);
    if (RecordsFit(master_size, 0, kMasterRecord) && RecordsFit(journal_size, 0, kJournalRecord)) {
      probe.certainty = Certainty::kStrong;
      probe.reasons = {name + ": " + CountText(master_size / kMasterRecord, "cuenta", "cuentas") +
                       ", " + journal->filename().string() + ": " +
                       CountText(journal_size / kJournalRecord, "apunte", "apuntes")};
    }
    return probe;
  }
  // A folder with no matching pair gives the default probe.
  return {};
}

}  // namespace xfer::placon
