// The passes that fill the tables of one Tabulon company from one CIS-CONT company.
//
// Each pass reads one dBase table once, in blocks, and appends the target records of each block to
// the table it fills (frame/dbf_pass.h). Texts are taken as they stand. REQUIRES: the build has
// filled (emptied) PLANC, EXTRA, IVA01 and EFECT. Records that cannot be converted are counted in
// the store context's report; every journal line read goes into the company's tally.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "frame/dbf_company.h"
#include "frame/dbf_table.h"
#include "store/company_build.h"
#include "store/first_field_by_key.h"

namespace xfer::ciscont {

// The tables of company `number` in `folder`, open for the whole conversion; a missing table is an
// empty one. Throws StopProgram when a table's header cannot describe it.
struct CisContTables {
  CisContTables(const std::filesystem::path& folder, std::string_view number);

  DbfTable pla;  // chart
  DbfTable mov;  // journal
  DbfTable ivs;  // input VAT register
  DbfTable ivr;  // output VAT register
  DbfTable car;  // bills
};

// The VAT books: "S" input and "R" output, or "T" and "C" for the Canary Islands' IGIC.
struct VatBooks {
  char input;
  char output;
};
VatBooks BooksFor(bool igic);

// PLANC from PLA: code, title and the source's level ("5", the subaccounts, becomes "0"); notes
// the accounts' titles in `titles` and the subaccount length.
void ConvertChart(CompanyBuild& company, CisContTables& tables,
                  std::optional<FirstFieldByKey>& titles, DbfFindings& findings);

// EXTRA from MOV: one line per record of side "D" or "H".
void ConvertJournal(CompanyBuild& company, CisContTables& tables, DbfFindings& findings);

// IVA01 from IVS and then IVR, one line per record with a VAT rate, numbered by one counter
// across both tables.
void ConvertVat(CompanyBuild& company, CisContTables& tables, VatBooks books);

// EFECT from CAR, each bill with the title of its account from `titles`.
void ConvertBills(CompanyBuild& company, CisContTables& tables, const FirstFieldByKey& titles);

}  // namespace xfer::ciscont
