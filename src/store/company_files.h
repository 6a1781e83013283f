// The files that make up one company in the data folder, removed together: when a company is
// overwritten, nothing of the old one may show through the new one, and a company a run could
// not finish is taken away whole so that Tabulon does not list it.
#pragma once

#include <string_view>
#include <system_error>

#include "store/store_context.h"

namespace xfer {

// Removes from context.data_folder every header file (".QXt") whose code is `code`, and every
// data, index and list file of the company: a five-character table name, the code, and ".QXd",
// ".QXC" or ".QXG" (IsCompanyFileName), whichever converter or definition made it. Names match
// without regard to case. Sets `error` when the data folder cannot be read or a file cannot be
// removed.
void RemoveCompanyFiles(const StoreContext& context, std::string_view code, std::error_code& error);

}  // namespace xfer
