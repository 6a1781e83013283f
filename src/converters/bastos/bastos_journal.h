// The journal of a Bastos company, split over the companies of its calendar years.
#pragma once

#include <vector>

#include "converters/bastos/bastos_concepts.h"
#include "frame/file_pass.h"
#include "store/company_build.h"

namespace xfer::bastos {

// A company of the run and the calendar year of the journal lines it receives.
struct YearCompany {
  int year = 0;
  CompanyBuild* company = nullptr;
};

// Fills (empties first) EXTRA of every company of `companies` (in increasing year order) from the
// journal, in one pass for as many companies as the store has table slots beside the first (a
// further pass for each further group), every company through its own block of records. Each
// line goes to the company of its date's year: Fecha the stored date, Cuenta the account,
// Asiento the entry number in six digits, Concepto the line's concept (ConceptTable) cut to what
// fits, a blank and the line's text, TipoApunte "1". A "D" line is a debit of its amount, an "H"
// line a credit (Importe negated), an "X" line both: a debit on the account, then a credit on the
// counter account.
// Every line read is counted on the tally of its company, and a line that is not converted
// (another type) counted as skipped under its reason; a line without a convertible date, or of a
// year without a company, goes to the first company's tally, skipped.
void ConvertBastosJournal(const std::vector<YearCompany>& companies, FilePass& journal,
                          const ConceptTable& concepts);

}  // namespace xfer::bastos
