// The run of the CCI converter: one company and year of CCI becomes one new Tabulon company,
// written through the company writer (version 2) in three phases: the chart with its opening
// entry and account data, the journal, and the VAT book.
//
// What cannot be stored (a journal account that is not a number, a VAT entry the writer refuses)
// goes to the error list "Error.txt" in the Tabulon data folder, which the closing message names
// and the user is shown.
#pragma once

#include <filesystem>
#include <string>

#include "frame/converter.h"
#include "store/store_context.h"

namespace xfer::cci {

struct CciRequest {
  std::filesystem::path folder;  // the CCI folder
  std::string company = "001";   // three digits
  std::string year = "00";       // two digits
  std::string name;              // empty: the name in "pe.dat", else "Empresa CCI"
};

// The company name of "g" + company + year + "pe.dat" in `folder`: its first 40 bytes, trimmed,
// as Windows text; "Empresa CCI" when the file is missing or blank.
std::string CciCompanyName(const std::filesystem::path& folder, const std::string& company,
                           const std::string& year);

// Converts into a company with the first free code of ctx.data_folder and closes with "Proceso
// finalizado". Throws StopProgram "No se encuentra la empresa de CCI" when the chart file is
// missing.
RunOutcome RunCci(StoreContext& ctx, const CciRequest& request);

}  // namespace xfer::cci
