// The run of the Extra Software DOS converter: one source company of a folder into one Tabulon
// company (chart, journal, VAT register, fixed assets).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "frame/converter.h"
#include "store/store_context.h"

namespace xfer::extra_dos {

inline constexpr std::string_view kCompanyListTitle = "Empresas  disponibles";

struct ExtraDosRequest {
  std::filesystem::path folder;  // the Extra Software folder
  std::string code;              // the Tabulon company code box; empty: the company's own number
  std::string year;              // the year box; empty: the company file's year, else "96"
};

// The list rows of `folder`: the companies' entries, or the single row of its message.
std::vector<std::string> ExtraDosListRows(const std::filesystem::path& folder);

// Converts the company the user chooses from the list (port.Choose).
RunOutcome RunExtraDos(StoreContext& context, const ExtraDosRequest& request);

}  // namespace xfer::extra_dos
