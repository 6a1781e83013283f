// The two tables of one Extra Software year, each read once into its Tabulon table.
#pragma once

#include <string>

#include "frame/access_database.h"
#include "store/company_build.h"

namespace xfer::extra_access {

// The chart table (ctactble, titulocc) into PLANC, every record added through PLANC's index.
// Rows without a title are skipped and counted. Then WriteLevels.
void DoPlanContable(CompanyBuild& company, AccessTable chart);

// The header's level lengths "1234" and account length "8".
void WriteLevels(CompanyBuild& company);

// The journal table (fechmov, ctactble, nasto, nomcpto, doc, impdeb, imphab, coddiario) into
// EXTRA, every line added through EXTRA's index. A debit amount gives a debit line, a credit
// amount a credit line stored negated; a negative amount goes to the other side as its absolute
// value; a row with both amounts gives both lines, a row with neither none (skipped and counted),
// as does a row whose date cannot be read or without account.
void DoDiario(CompanyBuild& company, AccessTable journal);

}  // namespace xfer::extra_access
