/*
 * Decides whether a folder looks like ContaPlus data. It needs a readable EMPRESA.DBF and lists
 * its companies. It then describes the company tables found, either beside that file as SUBCTA and
 * DIARIO files sharing a suffix, or in EMP subfolders that hold SUBCTA.DBF and DIARIO.DBF.
 */
#include "converters/contaplus/contaplus_probe.h"

#include "converters/contaplus/contaplus_run.h"
#include "frame/company_list_probe.h"
#include "platform/paths.h"

namespace xfer::contaplus {

namespace {

// The names of the dBase tables `table` + suffix + ".DBF" of `folder` whose headers describe them.
std::vector<std::string> Tables(const std::filesystem::path& folder, std::string_view table) {
  std::vector<std::string> found;
  for (const std::string& name : FileNamesLike(folder, table, ".DBF")) {
    if (ReadDbfHead(JoinPath(folder, name))) found.push_back(name);
  }
  return found;
}

}  // namespace

Probe ProbeContaPlus(const std::filesystem::path& path) {
  const std::filesystem::path folder = ProbeFolder(path);
  const std::optional<std::filesystem::path> file = FindFileNamed(folder, "EMPRESA.DBF");
  // Without an EMPRESA.DBF whose header reads, the probe is empty and nothing else is looked at.
  if (!file || !ReadDbfHead(*file)) return {};
  const CompanyList list = ProbeCompanyList(folder, *file, ListContaPlusCompanies);
  std::vector<std::string> books;
  for (const std::string& subcta : Tables(folder, "SUBCTA")) {
    // The suffix is what lies between the name and the extension: SUBCTA01.DBF gives "01" and is
    // paired only with a readable DIARIO01.DBF.
    const std::string suffix = NameMiddle(subcta, "SUBCTA", ".DBF");
    if (!Tables(folder, "DIARIO" + suffix).empty()) books.push_back(subcta + " y DIARIO" + suffix);
  }
  for (const std::string& sub : FolderNamesLike(folder, "EMP")) {
    const std::filesystem::path company = JoinPath(folder, sub);
    if (FindFileNamed(company, "SUBCTA.DBF") && FindFileNamed(company, "DIARIO.DBF")) {
      books.push_back(sub + " con SUBCTA.DBF y DIARIO.DBF");
    }
  }
  return CompanyFolderProbe(folder, list,
                            "EMPRESA.DBF con " + CountText(list.companies.size(), "empresa", "empresas"),
                            std::move(books));
}

}  // namespace xfer::contaplus
