// The run of the ContaPlus converter: each chosen ContaPlus company becomes one Tabulon company.
//
// For each company, in the order given: find its tables (contaplus_layout.h) and check that they
// can be read, confirm overwriting the Tabulon code (ContaPlus "00" is converted as "99"), create
// the company and its header, fill PLANC, DATOS, EXTRA and IVA01, build the indexes and
// recalculate the balances. A company that cannot be converted is named in the closing message
// and the run goes on with the next one.
#pragma once

#include <filesystem>
#include <vector>

#include "converters/contaplus/contaplus_companies.h"
#include "store/program_profile.h"
#include "store/store_context.h"

namespace xfer {

struct ContaPlusRequest {
  std::filesystem::path source;             // the ContaPlus folder, holding EMPRESA.DBF
  std::vector<ContaPlusCompany> companies;  // the companies chosen, in list order
  bool subfolder_first = false;             // the "Version 7 y posterior" box
};

// The converter's program profile: header file names go on numbering across the companies of a run.
ProgramProfile ContaPlusProfile();

// Converts the companies into ctx.data_folder and shows the closing message: "Elegir empresas a
// convertir" when none was chosen; otherwise "Proceso finalizado" with the companies converted and
// those not converted (and why), and the records skipped, or a warning when none was converted.
// Returns true when at least one company was converted. Throws StopProgram when the store cannot
// go on (a missing table definition, an index that cannot be written).
bool ConvertContaPlus(StoreContext& ctx, const ContaPlusRequest& request);

}  // namespace xfer
