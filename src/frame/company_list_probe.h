// The probe of a converter that reads several companies from one source folder (the dBase
// packages): the folder's company list and the company files beside it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/company_list.h"
#include "frame/source_probe.h"

namespace xfer {

// A companies table larger than this is not read by a probe: its companies are not named.
inline constexpr std::uintmax_t kProbeListBytes = 64 * 1024;

// The companies of `folder` as `list` reads them from `list_file`, when that file is no larger
// than kProbeListBytes; else an empty list.
CompanyList ProbeCompanyList(
    const std::filesystem::path& folder, const std::filesystem::path& list_file,
    const std::function<CompanyList(const std::filesystem::path& folder)>& list);

// Strong when `list` names companies and `books` (what was found of the companies' files) is not
// empty; weak when only one holds; none when neither. The reasons are `list_reason` and `books`;
// the arguments "--source FOLDER" and "--company CODE" for each listed company.
Probe CompanyFolderProbe(const std::filesystem::path& folder, const CompanyList& list,
                         const std::string& list_reason, std::vector<std::string> books);

}  // namespace xfer
