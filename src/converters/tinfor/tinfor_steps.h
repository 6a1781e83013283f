// The steps of a Tinfor conversion, each filling one target of the current company.
//
// Every step works on context.company_code and context.data_folder, empties the data and index
// files it fills before writing them, reads its Tinfor file read-only in blocks and appends the
// target records in blocks to the table opened without index in slot 2. A missing or empty Tinfor
// file writes nothing. Each returns the number of target records written.
#pragma once

#include <cstdint>
#include <filesystem>

#include "converters/tinfor/fiscal_years.h"
#include "converters/tinfor/tinfor_source.h"
#include "store/store_context.h"

namespace xfer {

// The chart (pcta) into PLANC, and the default header of the company into `header_file`, with
// the digit levels of the chart, today's month as first month and today's year as fiscal year.
// The header is written even when the chart is empty. Leaves the header channel closed.
std::int64_t ConvertPlan(StoreContext& context, const TinforCompany& source,
                         const std::filesystem::path& header_file);

// The account address data (cpac) into DATOS, every record whatever its account.
std::int64_t ConvertDatos(StoreContext& context, const TinforCompany& source);

// Empties EXTRA and writes the opening entry of `year` from the balances carried forward (acum):
// one line per nine-digit account of that year with a balance other than 0.
std::int64_t ConvertApertura(StoreContext& context, const TinforCompany& source,
                             const FiscalYear& year);

// Appends the live journal lines (asie) of `year` to EXTRA, and sets the period of the header in
// `header_file` to January of that year. A record belongs to the year whose decoded value its
// year field has, whatever the bytes of the field.
std::int64_t ConvertDiario(StoreContext& context, const TinforCompany& source,
                           const FiscalYear& year, const std::filesystem::path& header_file);

// Empties IVA01 and writes the VAT lines (liva) of `year`, each book numbered from 1. VAT types
// are looked up in the VAT-type file of context.program_folder.
std::int64_t ConvertIva(StoreContext& context, const TinforCompany& source, const FiscalYear& year);

// The fixed assets (inve) into inmov, with its index built.
std::int64_t DoAmort(StoreContext& context, const TinforCompany& source);

// The locations (mgr3) into the location list of the company.
std::int64_t DoUbicacion(StoreContext& context, const TinforCompany& source);

}  // namespace xfer
