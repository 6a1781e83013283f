// The steps of a Tinfor conversion, each filling one target of a company being built.
//
// Every step works on its CompanyBuild, empties the table it fills before writing it (the
// journal lines follow the opening entry in EXTRA), reads its Tinfor file read-only in blocks and
// appends the target records in blocks. A missing or empty Tinfor file writes nothing. Each
// returns the number of target records written.
#pragma once

#include <cstdint>

#include "converters/tinfor/fiscal_years.h"
#include "converters/tinfor/tinfor_source.h"
#include "store/company_build.h"

namespace xfer::tinfor {

// The chart (pcta) into PLANC, and the default header of the company, with the digit levels of
// the chart, today's month as first month and today's year as fiscal year. The header is written
// even when the chart is empty.
std::int64_t ConvertPlan(CompanyBuild& company, const TinforCompany& source);

// The account address data (cpac) into DATOS, every record whatever its account.
std::int64_t ConvertDatos(CompanyBuild& company, const TinforCompany& source);

// Empties EXTRA and writes the opening entry of `year` from the balances carried forward (acum):
// one line per nine-digit account of that year with a balance other than 0.
std::int64_t ConvertApertura(CompanyBuild& company, const TinforCompany& source,
                             const FiscalYear& year);

// Appends the live journal lines (asie) of `year` to EXTRA, and sets the period of the header to
// January of that year. A record belongs to the year whose decoded value its year field has,
// whatever the bytes of the field. REQUIRES: ConvertApertura has filled EXTRA.
std::int64_t ConvertDiario(CompanyBuild& company, const TinforCompany& source,
                           const FiscalYear& year);

// Empties IVA01 and writes the VAT lines (liva) of `year`, each book numbered from 1. VAT types
// are looked up in the VAT-type file of the program folder.
std::int64_t ConvertIva(CompanyBuild& company, const TinforCompany& source, const FiscalYear& year);

// The fixed assets (inve) into inmov, with its index built.
std::int64_t DoAmort(CompanyBuild& company, const TinforCompany& source);

// The locations (mgr3) into the location list of the company.
std::int64_t DoUbicacion(CompanyBuild& company, const TinforCompany& source);

}  // namespace xfer::tinfor
