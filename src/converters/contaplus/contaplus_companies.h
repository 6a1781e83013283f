// The companies of a ContaPlus folder, as listed from its EMPRESA.DBF.
//
// EMPRESA.DBF holds one record per company: field 1 the company code, field 2 its name, taken by
// position. Deleted records are listed too.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace xfer::contaplus {

struct ContaPlusCompany {
  int record = 0;    // record number in EMPRESA.DBF, from 1
  std::string code;  // field 1 without surrounding blanks
  std::string name;  // field 2 without surrounding blanks, in Windows-1252
  std::string row;   // what the list shows: field 1, one blank, field 2 (as read, in Windows-1252)
};

struct ContaPlusCompanyList {
  std::vector<ContaPlusCompany> companies;  // in the list's order: sorted by row text
  // Empty when companies were read; otherwise "NO HAY EMPRESAS" (no EMPRESA.DBF) or
  // "DIRECTORIO NO VALIDO" (a table that cannot be read), the single row the list shows.
  std::string message;
  // Why the table could not be read, for the "DIRECTORIO NO VALIDO" box (UTF-8); else empty.
  std::string detail;
};

// The companies file of `folder`.
std::filesystem::path CompaniesFile(const std::filesystem::path& folder);

// Reads the company list of the ContaPlus folder `folder`.
ContaPlusCompanyList ListContaPlusCompanies(const std::filesystem::path& folder);

}  // namespace xfer::contaplus
