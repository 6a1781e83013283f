// The passes that fill the tables of one Tabulon company from one Clave company.
//
// The chart table is read three times (code lengths, chart, tax numbers), the journal once, and
// the VAT register's two tables side by side, each with its own header and record lengths. Texts
// are taken as they stand. REQUIRES: the build has filled (emptied) PLANC, EXTRA, DATOS and IVA01.
// Records that cannot be converted are counted in the store context's report; every journal line
// read goes into the company's tally.
#pragma once

#include <filesystem>
#include <string_view>

#include "frame/dbf_company.h"
#include "frame/dbf_table.h"
#include "store/company_build.h"

namespace xfer::clave {

// The tables of the company of suffix `suffix` in `folder` (names matched without regard to
// case), open for the whole conversion; a missing table is an empty one. Throws StopProgram when a
// table's header cannot describe it.
struct ClaveTables {
  ClaveTables(const std::filesystem::path& folder, std::string_view suffix);

  DbfTable fccue;  // chart: code, title and tax number by position
  DbfTable fcmov;  // journal
  DbfTable fciva;  // VAT register: accounts, document, book, order, date
  DbfTable fcivb;  // VAT register: amounts and rates, record n beside record n of fciva
};

// PLANC from fccue, each code's level from the lengths of the codes converted (the longest gives
// the subaccount level 0); the header's level lengths and subaccount length go into `findings`.
// Returns the group level lengths for the header.
std::string ConvertChart(CompanyBuild& company, ClaveTables& tables, DbfFindings& findings);

// DATOS from the fccue records that have a tax number.
void ConvertTaxNumbers(CompanyBuild& company, ClaveTables& tables);

// EXTRA from fcmov: a debit line and a credit line for each amount that is not 0.
void ConvertJournal(CompanyBuild& company, ClaveTables& tables, DbfFindings& findings);

// IVA01 from each live FCIVA record and the FCIVB record of the same number; a missing FCIVB
// record gives amounts of zero and a warning.
void ConvertVat(CompanyBuild& company, ClaveTables& tables);

}  // namespace xfer::clave
