// The company list of a converter that reads several companies from one source folder: the rows
// the window's list shows, the companies behind them, and the choice the run makes from them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/user_port.h"

namespace xfer {

struct ListedCompany {
  int record = 0;    // record number in the companies table, from 1 (0 when not from a table)
  std::string code;  // the source's company code, without surrounding blanks
  std::string name;  // the company name without surrounding blanks, in Windows-1252
  std::string row;   // what the list shows (Windows-1252)
};

struct CompanyList {
  std::vector<ListedCompany> companies;  // in the list's order: sorted by row text
  // Empty when companies were read; otherwise "NO HAY EMPRESAS" (no companies file) or
  // "DIRECTORIO NO VALIDO" (one that cannot be read), the single row the list shows.
  std::string message;
  // Why the companies could not be read, for the "DIRECTORIO NO VALIDO" box (UTF-8); else empty.
  std::string detail;
};

// How the texts of a companies table are taken.
enum class SourceText { kDos, kAsStored };

// The companies of the dBase table `file`: one per record, deleted ones too, field 1 the code and
// field 2 the name by position, the row field 1, one blank and field 2 as read. Texts pass
// through DosToWindowsText with SourceText::kDos.
CompanyList ListDbfCompanies(const std::filesystem::path& file, SourceText text);

// Sorts the companies by row text, keeping the order of equal rows.
void SortByRow(std::vector<ListedCompany>& companies);

// The rows of `list` as the window shows them (UTF-8): one per company, or the single message row
// (after showing the message when the companies could not be read).
std::vector<std::string> CompanyListRows(UserPort& port, const CompanyList& list);

// The companies chosen by port.Choose(title, rows of the list), in list order.
std::vector<ListedCompany> ChooseCompanies(UserPort& port, const CompanyList& list,
                                           std::string_view title);

}  // namespace xfer
