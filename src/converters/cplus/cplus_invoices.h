// The VAT register of a C Plus company, rebuilt from the VAT marks of its journal.
//
// The live journal lines whose account starts with a digit and whose text holds a VAT mark with a
// rate take part. Lines in a row that share the invoice reference, entry number, rate and date of
// their marks are one invoice, of the book of its first line's mark ("*S" book "T", "*R" book "C").
// Within an invoice, by the account's first digits: a line of 6 or 7 is a taxable base, of 47 the
// VAT line, of any other 4 the customer or supplier line with the invoice's total (a later VAT or
// customer line replaces an earlier one; the sides are not looked at).
//
// Each base that is not 0 gives one IVA01 line, the lines of one invoice sharing its register
// number (Registro, numbered per book from 1): Cuenta the customer or supplier, else the line's
// own base account, with its Nombre from PLANC and its Cif from DATOS; Factura the reference
// without "FACT.", right-justified; CuentaIva the VAT account; TipoIva the rate text as two
// characters ("7" gives "07"). CuotaIva is the VAT line's amount and Total the customer line's,
// shared among the bases of the invoice in proportion to them; without a VAT line CuotaIva is the
// base at the rate, without a customer line Total is the whole part of the base with its VAT at
// the rate.
#pragma once

#include <cstdint>

#include "frame/file_pass.h"
#include "store/company_build.h"
#include "store/first_field_by_key.h"

namespace xfer::cplus {

// The accounts' names and tax numbers the lines look up, by account.
struct AccountLookups {
  const FirstFieldByKey& titles;       // PLANC's Titulo
  const FirstFieldByKey& tax_numbers;  // DATOS's Cif
};

// Fills (empties first) IVA01 of `company` from the journal `journal` of the fiscal year `year`
// (four digits). A marked line without a valid date is left out and counted in the run's report.
// Returns the lines written.
std::int64_t ConvertInvoices(CompanyBuild& company, FilePass& journal, int year,
                             const AccountLookups& accounts);

}  // namespace xfer::cplus
