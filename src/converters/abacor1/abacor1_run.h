// The run of the Abacor 1.xx converter: one Abacor company copied table by table into a new
// Tabulon company under the first free code of the data folder.
//
// The company's header is its TOTAL file with the name field blanked and the new code; its
// tables PLANC, EXTRA, IVA01, EFECT and DATOS are copied record by record through the Abacor
// definition (table + ".TBL" in the Abacor program folder) and the Tabulon one (field_copy.h), a
// record whose first mapped field is empty being skipped, every EXTRA line made an ordinary line
// (kind "1") and every IVA01 line revised (vat_revision.h). No index is built and no balance
// recalculated: Tabulon re-indexes the company when it first opens it, as the closing message
// tells the user.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frame/converter.h"
#include "store/store_context.h"
#include "store/user_port.h"

namespace xfer::abacor1 {

// The title of the company list, given to port.Choose.
inline constexpr std::string_view kCompanyListTitle = "Empresas  disponibles";

// The rows of the company list of `folder` (UTF-8), in order.
std::vector<std::string> CompanyRows(const std::filesystem::path& folder);

// The whole run from the form: the folders (FoldersOf), the company chosen from the list
// (port.Choose), the copy and the closing messages. A run without a company chosen shows "No hay
// empresas para convertir"; a data folder without a free code shows that it is full. Throws
// StopProgram when the definitions are missing or a file cannot be written, UsageError as
// FoldersOf.
RunOutcome RunAbacor1(StoreContext& ctx, const FormValues& values);

}  // namespace xfer::abacor1
