// The companies of a CIS-CONT folder and the Tabulon codes they go to.
//
// Each company keeps its tables under a three-character company number: PLAnnn.DBF (chart),
// MOVnnn.DBF (journal), IVSnnn.DBF and IVRnnn.DBF (input and output VAT registers) and CARnnn.DBF
// (bills). The list has one row per chart table PLAnnn.DBF of the folder, the number as its text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "frame/company_list.h"

namespace xfer::ciscont {

// What the messages name as the folder's company list: folder/PLA*.DBF.
std::filesystem::path ChartPattern(const std::filesystem::path& folder);

// One company per file PLAnnn.DBF of `folder` (matched without regard to case), code and row the
// number nnn, name "CIS-CONT " + nnn, sorted. A name without three characters between "PLA" and
// ".DBF" is not a company's chart and is not listed. No such file: "NO HAY EMPRESAS".
CompanyList ListCisContCompanies(const std::filesystem::path& folder);

// The Tabulon code of a company number: its last two characters ("120" gives "20", "100" "00",
// which the run then takes to "99").
std::string TabulonCodeOf(std::string_view number);

}  // namespace xfer::ciscont
