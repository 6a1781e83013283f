/*
 * Recognises a CCI folder by scanning for chart files named "g" + company + year + "cu.dat" and
 * keeping only those with a journal file beside them. A pair whose two files are both non-empty
 * whole multiples of 512 bytes counts as strong, any other pair as weak. The arguments come from
 * the first company that raised the certainty, and a reason is listed for every company found at
 * the level finally kept.
 */
#include "converters/cci/cci_probe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converters/cci/cci_block_stream.h"
#include "converters/cci/cci_records.h"
#include "platform/paths.h"

namespace xfer::cci {

namespace {

bool BlockFile(const std::filesystem::path& file) {
  const std::uintmax_t size = FileSizeOf(file);
  return size > 0 && size % kBlockBytes == 0;
}

}  // namespace

Probe ProbeCci(const std::filesystem::path& path) {
  const std::filesystem::path folder = ProbeFolder(path);
  Probe probe;
  for (const std::string& name : FileNamesLike(folder, "g", "cu.dat")) {
    // 12 characters is "g" (1) + company (3) + year (2) + "cu.dat" (6); any other length cannot be
    // split at the fixed offsets below.
    if (name.size() != 12) continue;
    const std::string company = name.substr(1, 3);
    const std::string year = name.substr(4, 2);
    const CciFiles files = FilesOf(folder, company, year);
    if (!FileExists(files.journal)) continue;
    const bool blocks = BlockFile(ResolvePath(files.chart)) && BlockFile(ResolvePath(files.journal));
    const Certainty certainty = blocks ? Certainty::kStrong : Certainty::kWeak;
    // A higher certainty replaces the probe and drops the reasons gathered at the lower level; the
    // next test then adds this company as the first reason of the new level.
    if (certainty > probe.certainty) {
      probe = {certainty, {}, {"--source", folder.string(), "--company", company, "--year", year}};
    }
    if (certainty == probe.certainty) {
      probe.reasons.push_back("empresa " + company + ", año " + year + ": " + name + " y " +
                              files.journal.filename().string());
    }
  }
  return probe;
}

}  // namespace xfer::cci
