/*
 * Probes a folder for CIS-CONT companies. A listed chart table counts as a company only when its
 * dBase header can be read. A readable journal table of the same number adds its line count as a
 * reason. CompanyFolderProbe receives the list, the count of charts and these reasons.
 */
#include "converters/ciscont/ciscont_probe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converters/ciscont/ciscont_companies.h"
#include "frame/company_list_probe.h"
#include "platform/paths.h"

namespace xfer::ciscont {

Probe ProbeCisCont(const std::filesystem::path& path) {
  const std::filesystem::path folder = ProbeFolder(path);
  CompanyList list;
  std::vector<std::string> books;
  for (const ListedCompany& company : ListCisContCompanies(folder).companies) {
    if (!ReadDbfHead(JoinPath(folder, "PLA" + company.code + ".DBF"))) continue;
    list.companies.push_back(company);
    if (const auto journal = ReadDbfHead(JoinPath(folder, "MOV" + company.code + ".DBF"))) {
      books.push_back("MOV" + company.code + ".DBF con " +
                      CountText(journal->record_count, "apunte", "apuntes"));
    }
  }
  return CompanyFolderProbe(folder, list,
                            CountText(list.companies.size(), "plan", "planes") + " PLAnnn.DBF",
                            std::move(books));
}

}  // namespace xfer::ciscont
