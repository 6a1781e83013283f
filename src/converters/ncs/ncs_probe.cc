/*
 * Finds the NCS Director companies in the probe folder. It pairs each "AHDC5." journal with the
 * "AHDC1." chart of the same three-character extension, and the pair is strong when both files
 * hold whole 46- and 45-byte records. The probe keeps only the highest certainty found, and it
 * adds a reason for every pair at that level.
 */
#include "converters/ncs/ncs_probe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace xfer::ncs {

Probe ProbeNcs(const std::filesystem::path& path) {
  const std::filesystem::path folder = ProbeFolder(path);
  Probe probe;
  for (const std::string& name : FileNamesLike(folder, "AHDC5.")) {
    // "AHDC5." is six characters long, so the rest of the name is the extension; names whose rest
    // is not three characters are skipped.
    const std::string extension = name.substr(6);
    if (extension.size() != 3) continue;
    const auto chart = FindFileNamed(folder, "AHDC1." + extension);
    if (!chart) continue;
    const std::uintmax_t journal_size = FileSizeOf(JoinPath(folder, name));
    const bool whole = RecordsFit(journal_size, 0, 46) && RecordsFit(FileSizeOf(*chart), 0, 45);
    const Certainty certainty = whole ? Certainty::kStrong : Certainty::kWeak;
    if (certainty > probe.certainty) {
      // A stronger pair resets the reasons and points the arguments at this company, so the
      // arguments name the first company that reached the top certainty.
      probe = {certainty, {}, {"--source", folder.string(), "--company", extension}};
    }
    if (certainty == probe.certainty) {
      probe.reasons.push_back(name + ": " + CountText(journal_size / 46, "apunte", "apuntes") +
                              ", AHDC1." + extension);
    }
  }
  return probe;
}

}  // namespace xfer::ncs
