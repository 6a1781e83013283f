// The steps of a Golden++ conversion, each filling one table of the company being built.
//
// Every step empties the table it fills, reads its Golden file read-only block by block and
// appends the target records in blocks; a missing or empty file writes nothing. Each returns the
// number of target records written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "converters/golden/golden_records.h"
#include "store/company_build.h"

namespace xfer::golden {

// Account code (without its blanks at either end) to account name, as written to PLANC.
using AccountNames = std::unordered_map<std::string, std::string>;

// The date pivot of this program: two-digit years below it are of the 2000s.
inline constexpr std::string_view kDatePivot = "30";

// The stored form of a stored-form date whose year has two digits: the century letter in place of
// the tens of years below the pivot ("010315" gives "A10315"), other texts as DateText makes them.
std::string PivotDate(std::string_view yymmdd);

// The header (today's month, fiscal year `year`) and the accounts (cuen) into PLANC, graded by
// the lengths of their codes; `names` receives every account's name. The header is written even
// when the file is empty.
std::int64_t ConvertGoldenPlan(CompanyBuild& company, const std::filesystem::path& master,
                               std::string_view year, AccountNames& names);

// The movements (movi) of `year` into EXTRA; header bytes 30-33 list the lengths of the
// accounts met, at most three. Every movement goes into the company's source totals.
std::int64_t ConvertGoldenDiario(CompanyBuild& company, const std::filesystem::path& movements,
                                 std::string_view year);

// The VAT file (ivas) in `layout` into IVA01: issued invoices in book "R", received ones in "S",
// each numbered from 1; one line per rate whose base is not 0.
std::int64_t ConvertGoldenIva(CompanyBuild& company, const std::filesystem::path& vat,
                              VatLayout layout);

// The additional account data (auxi) into DATOS, each with the name of its account in `names`
// (blank when the chart lacks it).
std::int64_t DoDatos(CompanyBuild& company, const std::filesystem::path& extra_data,
                     const AccountNames& names);

}  // namespace xfer::golden
