// The run of the NCS Director converter: one company of a folder into company N (first fiscal
// year) and, when its journal reaches into the next year, company N+1.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "frame/converter.h"
#include "store/store_context.h"

namespace xfer::ncs {

inline constexpr std::string_view kCompanyListTitle = "Empresas  disponibles";

struct NcsRequest {
  std::filesystem::path folder;  // the NCS folder
  std::string code;              // code N; empty: the last two characters of the extension
  std::string second_code;       // code N+1; empty: the number after those two characters
  std::string year;              // the first fiscal year, two digits
};

// The extensions of the "AHDC5." files of `folder`, in text order; or the single row of its
// message ("NO HAY EMPRESAS", "DIRECTORIO NO VALIDO").
std::vector<std::string> NcsListRows(const std::filesystem::path& folder);

// Converts the company the user chooses from the list (port.Choose).
RunOutcome RunNcs(StoreContext& context, const NcsRequest& request);

}  // namespace xfer::ncs
