/*
 * Builds the company list of a DOS folder from its "empre" files. Each file's first bytes give the
 * list row, the number and the name, and two bytes at a fixed offset give the year. The list is
 * sorted by row text, keeping file order for equal rows. The listing's message is passed through
 * unchanged.
 */
#include "converters/extra_dos/extra_dos_companies.h"

#include <algorithm>

#include "converters/extra_dos/extra_dos_records.h"
#include "frame/source_companies.h"
#include "frame/source_values.h"
#include "platform/paths.h"
#include "platform/source_file.h"
#include "platform/text_trim.h"
#include "store/codecs.h"

namespace xfer::extra_dos {

ExtraDosCompanyList ListEmpresas(const std::filesystem::path& folder) {
  ExtraDosCompanyList list;
  const CompanyFileListing files = FilesStartingWith(folder, "empre");
  list.message = files.message;
  for (const std::string& name : files.names) {
    SourceFile file(JoinPath(folder, name));
    ExtraDosCompany company;
    company.entry = DosToWindowsText(file.Read(0, kEntryLength));
    company.number = ZeroPadded(FieldNumber(std::string_view(company.entry).substr(0, 2)), 2);
    company.name = TrimBlanks(company.entry.size() > 2 ? company.entry.substr(2) : "");
    company.year = TrimBlanks(file.Read(kYearOffset, 2));
    list.companies.push_back(std::move(company));
  }
  std::stable_sort(
      list.companies.begin(), list.companies.end(),
      [](const ExtraDosCompany& a, const ExtraDosCompany& b) { return a.entry < b.entry; });
  return list;
}

}  // namespace xfer::extra_dos
