// The run of the Clave converter: each chosen Clave company becomes one Tabulon company.
//
// For each company, in list order: its Tabulon code is its code made two digits ("5" gives "05"),
// the first free code for any other code (the user is told) and "99" for "00"; its tables are
// checked, the code confirmed, PLANC (levels from the lengths of the codes), DATOS, EXTRA and
// IVA01 filled, the indexes built and the balances recalculated. A company whose chart table is
// missing or empty keeps its header and empty tables, and the run says so.
#pragma once

#include <filesystem>
#include <vector>

#include "frame/company_list.h"
#include "frame/converter.h"
#include "store/store_context.h"

namespace xfer::clave {

struct ClaveRequest {
  std::filesystem::path source;          // the Clave folder, holding FCEMP.DBF
  std::vector<ListedCompany> companies;  // the companies chosen, in list order
};

// The companies file of `folder`, FCEMP.DBF.
std::filesystem::path CompaniesFile(const std::filesystem::path& folder);

// The companies of the Clave folder `folder`, from its FCEMP.DBF (texts as they stand).
CompanyList ListClaveCompanies(const std::filesystem::path& folder);

// The whole run from a Clave folder: lists its companies, asks port.Choose for those to convert
// and converts them (ConvertClave). A folder without a readable FCEMP.DBF shows why and converts
// nothing.
RunOutcome RunClave(StoreContext& ctx, const std::filesystem::path& folder);

// Converts the companies into ctx.data_folder and closes the run as ConvertListedCompanies does.
// Throws StopProgram when the store cannot go on.
RunOutcome ConvertClave(StoreContext& ctx, const ClaveRequest& request);

}  // namespace xfer::clave
