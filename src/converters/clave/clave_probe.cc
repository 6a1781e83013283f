/*
 * Decides whether a folder holds Clave companies: it needs an FCEMP.DBF whose head reads, lists
 * its companies, and offers as books each fccue table whose fcmov table with the same middle part
 * also has a readable head.
 */
#include "converters/clave/clave_probe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converters/clave/clave_run.h"
#include "frame/company_list_probe.h"
#include "platform/paths.h"

namespace xfer::clave {

Probe ProbeClave(const std::filesystem::path& path) {
  const std::filesystem::path folder = ProbeFolder(path);
  const std::optional<std::filesystem::path> file = FindFileNamed(folder, "FCEMP.DBF");
  // Without FCEMP.DBF, or with a head that cannot be read, a default Probe is returned.
  if (!file || !ReadDbfHead(*file)) return {};
  const CompanyList list = ProbeCompanyList(folder, *file, ListClaveCompanies);
  std::vector<std::string> books;
  for (const std::string& chart : FileNamesLike(folder, "fccue", ".DBF")) {
    const std::string code = NameMiddle(chart, "fccue", ".DBF");
    // A chart counts as a book only when its journal beside it is readable too; a lone fccue or
    // fcmov is not listed.
    if (ReadDbfHead(JoinPath(folder, chart)) && ReadDbfHead(JoinPath(folder, "fcmov" + code + ".DBF"))) {
      books.push_back(chart + " y fcmov" + code + ".DBF");
    }
  }
  return CompanyFolderProbe(folder, list,
                            "FCEMP.DBF con " + CountText(list.companies.size(), "empresa", "empresas"),
                            std::move(books));
}

}  // namespace xfer::clave
