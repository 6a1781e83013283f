// The run of the CIS-CONT converter: each chosen CIS-CONT company becomes one Tabulon company.
//
// For each company, in list order: its Tabulon code is the last two characters of its number
// (a number above 99 is warned about, "00" goes to "99", and a code an earlier company of the same
// run went to is replaced by the first free one, telling the user); its tables are checked, the
// code confirmed, and PLANC, EXTRA, IVA01 and EFECT filled; then the indexes are built and the
// balances recalculated. The VAT books are asked once per company ("IGIC CANARIO").
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "frame/company_list.h"
#include "frame/converter.h"
#include "store/store_context.h"

namespace xfer::ciscont {

struct CisContRequest {
  std::filesystem::path source;          // the CIS-CONT folder, holding PLAnnn.DBF ...
  std::vector<ListedCompany> companies;  // the companies chosen, in list order
};

// The question of the VAT books, answered by port.Option: Yes gives the books T and C.
inline constexpr std::string_view kIgicCaption = "IGIC CANARIO";

// The whole run from a CIS-CONT folder: lists its companies, asks port.Choose for those to
// convert and converts them (ConvertCisCont). A folder without companies shows why and converts
// nothing.
RunOutcome RunCisCont(StoreContext& ctx, const std::filesystem::path& folder);

// Converts the companies into ctx.data_folder and closes the run as ConvertListedCompanies does.
// Throws StopProgram when the store cannot go on.
RunOutcome ConvertCisCont(StoreContext& ctx, const CisContRequest& request);

}  // namespace xfer::ciscont
