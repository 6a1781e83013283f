/*
 * Helps a converter's probe judge a folder by reading its company list only when the file is
 * small, then grading what it found together with the company files seen beside it.
 */
#include "frame/company_list_probe.h"

#include <exception>

namespace xfer {

CompanyList ProbeCompanyList(
    const std::filesystem::path& folder, const std::filesystem::path& list_file,
    const std::function<CompanyList(const std::filesystem::path& folder)>& list) {
  // A list file over the limit is not read at all; the probe gets an empty list without `list`
  // ever being called.
  if (FileSizeOf(list_file) > kProbeListBytes) return {};
  try {
    // An exception from the reader, or a message row, is treated as no companies rather than as a
    // failed probe.
    CompanyList companies = list(folder);
    if (companies.message.empty()) return companies;
  } catch (const std::exception&) {
  }
  return {};
}

Probe CompanyFolderProbe(const std::filesystem::path& folder, const CompanyList& list,
                         const std::string& list_reason, std::vector<std::string> books) {
  Probe probe;
  const bool listed = !list.companies.empty();
  if (!listed && books.empty()) return probe;
  probe.certainty = listed && !books.empty() ? Certainty::kStrong : Certainty::kWeak;
  if (listed) probe.reasons.push_back(list_reason);
  probe.reasons.insert(probe.reasons.end(), books.begin(), books.end());
  probe.arguments = {"--source", folder.string()};
  // Each listed company adds its own --company pair, so the suggested arguments convert every
  // company found.
  for (const ListedCompany& company : list.companies) {
    probe.arguments.insert(probe.arguments.end(), {"--company", company.code});
  }
  return probe;
}

}  // namespace xfer
