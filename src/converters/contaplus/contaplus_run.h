// The run of the ContaPlus converter: each chosen ContaPlus company becomes one Tabulon company.
//
// For each company, in the order given: find its tables (contaplus_layout.h) and check that they
// can be read, confirm overwriting the Tabulon code (ContaPlus "00" is converted as "99"), create
// the company and its header, fill PLANC, DATOS, EXTRA and IVA01, build the indexes and
// recalculate the balances. A company that cannot be converted is named in the closing message
// and the run goes on with the next one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frame/company_list.h"
#include "frame/converter.h"
#include "store/program_profile.h"
#include "store/store_context.h"
#include "store/user_port.h"

namespace xfer::contaplus {

struct ContaPlusRequest {
  std::filesystem::path source;          // the ContaPlus folder, holding EMPRESA.DBF
  std::vector<ListedCompany> companies;  // the companies chosen, in list order
  bool subfolder_first = false;          // the "Version 7 y posterior" box
};

// The converter's program profile: header file names go on numbering across the companies of a run.
ProgramProfile ContaPlusProfile();

// The caption of the layout box, answered by port.Option.
inline constexpr std::string_view kVersion7Caption = "Version 7 y posterior";

// The companies file of `folder`, EMPRESA.DBF.
std::filesystem::path CompaniesFile(const std::filesystem::path& folder);

// The companies of the ContaPlus folder `folder`, from its EMPRESA.DBF (texts in code page 850).
CompanyList ListContaPlusCompanies(const std::filesystem::path& folder);

// The whole run from a ContaPlus folder: lists its companies, asks port.Choose(kCompanyListTitle,
// rows of the list) for the companies to convert and port.Option(kVersion7Caption) for the layout
// box, and converts them (ConvertContaPlus). A folder without a readable EMPRESA.DBF shows why and
// converts nothing.
RunOutcome RunContaPlus(StoreContext& ctx, const std::filesystem::path& folder);

// Converts the companies into ctx.data_folder and shows the closing message: "Elegir empresas a
// convertir" when none was chosen; otherwise "Proceso finalizado" with the companies converted and
// those not converted (and why), and the records skipped, or a warning when none was converted.
// Returns the companies converted. Throws StopProgram when the store cannot
// go on (a missing table definition, an index that cannot be written).
RunOutcome ConvertContaPlus(StoreContext& ctx, const ContaPlusRequest& request);

}  // namespace xfer::contaplus
