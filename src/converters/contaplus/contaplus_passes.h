// The passes that fill the tables of one Tabulon company from one ContaPlus company.
//
// Each pass reads one dBase table once, in blocks (frame/source_pass.h), and appends the target
// records of each block to the tables of the company build it fills (frame/table_transfer.h),
// opened without index; the indexes are built when the company is finished. REQUIRES: the build has
// filled (emptied) PLANC, DATOS, EXTRA and IVA01. Records that cannot be converted are counted in
// the store context's report.
#pragma once

#include <optional>
#include <string>

#include "converters/contaplus/contaplus_layout.h"
#include "frame/dbf_company.h"
#include "frame/dbf_table.h"
#include "store/company_build.h"
#include "store/first_field_by_key.h"
#include "store/store_context.h"

namespace xfer::contaplus {

// The three tables of a company, open for the whole conversion.
struct ContaPlusTables {
  // Opens CTA, SUBCTA and DIARIO of `files`; a missing table is an empty one. Throws StopProgram
  // when a table's header cannot describe it.
  explicit ContaPlusTables(const ContaPlusFiles& files);

  DbfTable cta;
  DbfTable subcta;
  DbfTable diario;
};

// The name and tax number of each subaccount for the VAT lines, noted by the chart and address
// passes as they write PLANC and DATOS: what searches of their indexes by account would answer.
// Memory: one entry per account.
struct ContaPlusAccounts {
  std::optional<FirstFieldByKey> names;        // TITULO of PLANC
  std::optional<FirstFieldByKey> tax_numbers;  // CIF of DATOS
};

// PLANC from CTA (level "1") and SUBCTA (level "0"); notes the accounts' names.
void ConvertChart(CompanyBuild& company, ContaPlusTables& tables, ContaPlusAccounts& accounts,
                  DbfFindings& findings);

// DATOS from the SUBCTA records that have a tax number or an address; notes their tax numbers.
void ConvertAddresses(CompanyBuild& company, ContaPlusTables& tables, ContaPlusAccounts& accounts,
                      DbfFindings& findings);

// In one pass over DIARIO: EXTRA, one line per journal record with a debit or a credit amount,
// and IVA01 from the records with a VAT rate on an account 477 (book "R") or 472 (book "S"), with
// the name and tax number of their counterpart from `accounts`.
// REQUIRES: ConvertChart and ConvertAddresses done with `accounts`.
void ConvertJournal(CompanyBuild& company, ContaPlusTables& tables,
                    const ContaPlusAccounts& accounts, DbfFindings& findings);

}  // namespace xfer::contaplus
