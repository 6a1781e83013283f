/*
 * Lists the companies of an Abacor data folder by finding its header files, reading the first 25
 * bytes of each, and sorting them by the row text the company list shows.
 */
#include "converters/abacor1/abacor1_companies.h"

#include <algorithm>

#include "converters/abacor1/abacor1_text.h"
#include "platform/paths.h"
#include "platform/source_file.h"

namespace xfer::abacor1 {

namespace {

bool IsHeaderName(std::string_view name) {
  // "TOTAL05" qualifies; "TOTAL5" and "TOTAL05.BAK" do not; the prefix is compared with SameName.
  return name.size() == 7 && SameName(name.substr(0, 5), "TOTAL") &&
         name.find('.') == std::string_view::npos;
}

}  // namespace

std::string AbacorCompany::row() const { return ControlsBlanked(code + " " + header); }

std::vector<AbacorCompany> ListCompanies(const std::filesystem::path& folder) {
  std::vector<AbacorCompany> companies;
  for (const std::string& name : ListFolder(folder, IsHeaderName)) {
    const std::filesystem::path file = JoinPath(folder, name);
    SourceFile header(file);
    if (!header.exists()) continue;  // a folder of that name
    // The code is the name's last two characters, "05" for "TOTAL05".
    companies.push_back({name.substr(5, 2), header.Read(0, 25), file});
  }
  // Every code has two characters, so sorting by row orders by code first, then by the header
  // bytes.
  std::sort(companies.begin(), companies.end(),
            [](const AbacorCompany& a, const AbacorCompany& b) { return a.row() < b.row(); });
  return companies;
}

}  // namespace xfer::abacor1
