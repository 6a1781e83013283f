/*
 * Lists the companies of a ContaPlus folder by reading every stored record of EMPRESA.DBF,
 * converting fields 1 and 2 from DOS to Windows text, keeping them trimmed as code and name and
 * untrimmed in the row text. Any StopProgram while reading drops what was read and leaves the list
 * with only the "DIRECTORIO NO VALIDO" message and its detail; a readable table is finally sorted
 * by row.
 */
#include "converters/contaplus/contaplus_companies.h"

#include <algorithm>

#include "frame/dbf_table.h"
#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/stop_program.h"

namespace xfer::contaplus {

std::filesystem::path CompaniesFile(const std::filesystem::path& folder) {
  return JoinPath(folder, "EMPRESA.DBF");
}

ContaPlusCompanyList ListContaPlusCompanies(const std::filesystem::path& folder) {
  ContaPlusCompanyList list;
  const std::filesystem::path file = CompaniesFile(folder);
  if (!FileExists(file)) {
    list.message = "NO HAY EMPRESAS";
    return list;
  }
  try {
    DbfTable table(file);
    if (table.field_count() < 2) throw StopProgram("EMPRESA.DBF no tiene código y nombre");
    // Reads no further than both the header's record count and the records actually stored allow.
    const std::int64_t last = std::min<std::int64_t>(table.record_count(), table.stored_records());
    for (std::int64_t n = 1; n <= last; ++n) {
      table.ReadRecord(n);
      const std::string code = DosToWindowsText(table.field(1).value);
      const std::string name = DosToWindowsText(table.field(2).value);
      // The record number is kept so a chosen row still leads back to its record after the sort.
      list.companies.push_back({static_cast<int>(n), std::string(TrimBlanks(code)),
                                std::string(TrimBlanks(name)), code + " " + name});
    }
  } catch (const StopProgram& error) {
    // Records read before the failure are discarded, so the list is either complete or empty.
    list.companies.clear();
    list.message = "DIRECTORIO NO VALIDO";
    list.detail = error.what();
    return list;
  }
  // Stable, so companies with the same row text keep their record order.
  std::stable_sort(
      list.companies.begin(), list.companies.end(),
      [](const ContaPlusCompany& a, const ContaPlusCompany& b) { return a.row < b.row; });
  return list;
}

}  // namespace xfer::contaplus
