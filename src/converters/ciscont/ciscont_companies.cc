/*
 * Lists CIS-CONT companies from the chart tables of a folder and maps a company number to a
 * Tabulon code. IsChartName filters the folder listing by length, prefix and extension. The code,
 * name and row of each company come from characters 3 to 5 of the matching file name.
 */
#include "converters/ciscont/ciscont_companies.h"

#include "platform/paths.h"

namespace xfer::ciscont {

namespace {

// PLAnnn.DBF, without regard to case.
bool IsChartName(std::string_view name) {
  return name.size() == 10 && SameName(name.substr(0, 3), "PLA") &&
         SameName(name.substr(6), ".DBF");
}

}  // namespace

std::filesystem::path ChartPattern(const std::filesystem::path& folder) {
  return JoinPath(folder, "PLA*.DBF");
}

CompanyList ListCisContCompanies(const std::filesystem::path& folder) {
  CompanyList list;
  for (const std::string& name : ListFolder(folder, IsChartName)) {
    const std::string number = name.substr(3, 3);
    list.companies.push_back({0, number, "CIS-CONT " + number, number});
  }
  if (list.companies.empty()) list.message = "NO HAY EMPRESAS";
  SortByRow(list.companies);
  return list;
}

std::string TabulonCodeOf(std::string_view number) {
  // Fewer than two characters are kept whole, so "7" stays "7".
  return std::string(number.substr(number.size() < 2 ? 0 : number.size() - 2));
}

}  // namespace xfer::ciscont
