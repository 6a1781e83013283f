/*
 * Decides whether a folder is an Extra Software DOS source by listing its companies and checking
 * each one's chart and journal files. A company whose two file sizes both fit whole records scores
 * strong, otherwise weak.
 */
#include "converters/extra_dos/extra_dos_probe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converters/extra_dos/extra_dos_companies.h"
#include "platform/paths.h"

namespace xfer::extra_dos {

Probe ProbeExtraDos(const std::filesystem::path& path) {
  const std::filesystem::path folder = ProbeFolder(path);
  const ExtraDosCompanyList list = ListEmpresas(folder);
  Probe probe;
  for (const ExtraDosCompany& company : list.companies) {
    const auto chart = FindFileNamed(folder, "maest" + company.number + ".ext");
    const auto journal = FindFileNamed(folder, "movim" + company.number + ".ext");
    if (!chart || !journal) continue;
    // The two lengths, 540 for the chart and 91 for the journal, must both fit for a strong match.
    const bool whole = RecordsFit(FileSizeOf(*chart), 0, 540) && RecordsFit(FileSizeOf(*journal), 0, 91);
    const Certainty certainty = whole ? Certainty::kStrong : Certainty::kWeak;
    const std::string reason = "empresa " + company.number + " (" + company.name + "): maest" +
                               company.number + ".ext y movim" + company.number + ".ext";
    // A stronger company replaces the arguments and drops earlier reasons. A later company of
    // equal certainty keeps the first company's arguments and only adds its reason.
    if (certainty > probe.certainty) {
      probe = {certainty, {}, {"--source", folder.string(), "--company", company.number}};
    }
    if (certainty == probe.certainty) probe.reasons.push_back(reason);
  }
  return probe;
}

}  // namespace xfer::extra_dos
