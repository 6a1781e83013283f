/*
 * Judges whether a path holds Abacor 1.xx books and builds the arguments for converting them. The
 * table definitions are looked for first in the path's folder, then in its parent; when they are
 * in the folder itself, a DATOS entry below it becomes the data folder. Each company found in the
 * data folder adds a reason. Only a company whose certainty beats the probe's replaces the probe
 * and its arguments, and every company shares one certainty, so later ones only add reasons.
 */
#include "converters/abacor1/abacor1_probe.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace xfer::abacor1 {

namespace {

bool HoldsDefinitions(const std::filesystem::path& folder) {
  return FindFileNamed(folder, "PLANC.TBL") && FindFileNamed(folder, "EXTRA.TBL");
}

}  // namespace

Probe ProbeAbacor1(const std::filesystem::path& path) {
  const std::filesystem::path folder = ProbeFolder(path);
  std::optional<std::filesystem::path> program;
  std::filesystem::path data = folder;
  if (HoldsDefinitions(folder)) {
    program = folder;
    const std::optional<std::filesystem::path> below = FindEntry(folder, "DATOS");
    if (below) data = *below;
  } else if (HoldsDefinitions(folder.parent_path())) {
    program = folder.parent_path();
  }
  Probe probe;
  for (const std::string& header : FileNamesLike(data, "TOTAL")) {
    // Only "TOTAL" plus exactly two characters names a company: "TOTAL01" gives code "01", and its
    // PLANC01.dat and EXTRA01.dat must both be present.
    if (header.size() != 7) continue;
    const std::string code = header.substr(5);
    if (!FindFileNamed(data, "PLANC" + code + ".dat") ||
        !FindFileNamed(data, "EXTRA" + code + ".dat")) {
      continue;
    }
    const Certainty certainty = program ? Certainty::kStrong : Certainty::kWeak;
    if (certainty > probe.certainty) {
      probe = {certainty, {}, {}};
      if (program) probe.arguments = {"--abacor-program", program->string()};
      probe.arguments.insert(probe.arguments.end(),
                             {"--source", data.string(), "--company", code});
      if (program) probe.reasons.push_back("definiciones PLANC.TBL y EXTRA.TBL");
    }
    probe.reasons.push_back("empresa " + code + ": " + header + ", PLANC" + code + ".dat y EXTRA" +
                            code + ".dat");
  }
  return probe;
}

}  // namespace xfer::abacor1
