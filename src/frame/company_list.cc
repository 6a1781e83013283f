/*
 * Reads the companies listed in a dBase table, taking its first field as code and its second as
 * name, and offers them for display or multiple choice through the user port. ListDbfCompanies
 * turns a missing file or an unreadable table into a message instead of companies. CompanyListRows
 * shows that message in place of rows, and ChooseCompanies maps chosen indexes back to companies
 * in list order.
 */
#include "frame/company_list.h"

#include <algorithm>

#include "frame/dbf_table.h"
#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/stop_program.h"
#include "store/text_encoding.h"

namespace xfer {

namespace {

std::vector<std::string> RowsOf(const CompanyList& list) {
  std::vector<std::string> rows;
  // Rows are kept in Windows-1252 and converted to UTF-8 only for the port.
  for (const ListedCompany& company : list.companies) rows.push_back(Cp1252ToUtf8(company.row));
  return rows;
}

}  // namespace

CompanyList ListDbfCompanies(const std::filesystem::path& file, SourceText text) {
  CompanyList list;
  if (!FileExists(file)) {
    list.message = "NO HAY EMPRESAS";
    return list;
  }
  const auto mapped = [text](const std::string& value) {
    return text == SourceText::kDos ? DosToWindowsText(value) : value;
  };
  try {
    DbfTable table(file);
    if (table.field_count() < 2) {
      throw StopProgram(file.filename().string() + " no tiene código y nombre");
    }
    // The smaller count bounds the loop, so a header count above the records stored is not read
    // past.
    const std::int64_t last = std::min<std::int64_t>(table.record_count(), table.stored_records());
    for (std::int64_t n = 1; n <= last; ++n) {
      table.ReadRecord(n);
      const std::string code = mapped(table.field(1).value);
      const std::string name = mapped(table.field(2).value);
      // The record number counts from 1. The row joins the untrimmed code and name, while the code
      // and name fields are trimmed.
      list.companies.push_back({static_cast<int>(n), std::string(TrimBlanks(code)),
                                std::string(TrimBlanks(name)), code + " " + name});
    }
  } catch (const StopProgram& error) {
    // An error drops any companies already read, so the list holds either companies or a message.
    list.companies.clear();
    list.message = "DIRECTORIO NO VALIDO";
    list.detail = error.what();
    return list;
  }
  SortByRow(list.companies);
  return list;
}

void SortByRow(std::vector<ListedCompany>& companies) {
  // The stable sort keeps file order for equal rows.
  std::stable_sort(companies.begin(), companies.end(),
                   [](const ListedCompany& a, const ListedCompany& b) { return a.row < b.row; });
}

std::vector<std::string> CompanyListRows(UserPort& port, const CompanyList& list) {
  if (!list.detail.empty()) port.ShowMessage(list.message, "", Icon::kNone, Buttons::kOk);
  if (!list.message.empty()) return {list.message};
  return RowsOf(list);
}

std::vector<ListedCompany> ChooseCompanies(UserPort& port, const CompanyList& list,
                                           std::string_view title) {
  std::vector<int> chosen = port.Choose(title, RowsOf(list), true);
  // Sorting the indexes returns companies in list order, and indexes outside the list are skipped.
  std::sort(chosen.begin(), chosen.end());
  std::vector<ListedCompany> companies;
  for (int index : chosen) {
    if (index >= 0 && index < static_cast<int>(list.companies.size())) {
      companies.push_back(list.companies[static_cast<std::size_t>(index)]);
    }
  }
  return companies;
}

}  // namespace xfer
