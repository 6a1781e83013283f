// The run of the CCS converter: one text export becomes one new Tabulon company, written through
// the company writer (version 2): its accounts, then its journal lines with their counterparts.
#pragma once

#include <string>

#include "frame/converter.h"
#include "store/program_profile.h"
#include "store/store_context.h"

namespace xfer::ccs {

struct CcsRequest {
  std::string source;        // the export file
  std::string abbreviation;  // empty: from the file's title
  std::string name;          // empty: the company node's name, else the abbreviation
  std::string year;          // header bytes 91-92; empty: from the file's title
};

// Two-digit years of the export below "60" are of the 2000s.
ProgramProfile CcsProfile();

// Converts the export into a company with the first free code of ctx.data_folder and closes with
// "Processo finalizado" and the advice on the chart. Throws StopProgram when the file is not
// given or does not exist ("Elegir empresa") or is not an export ("No parece ser una base de
// datos de CCS... Consulte con RMX"); UsageError when no abbreviation is given or found.
RunOutcome RunCcs(StoreContext& ctx, const CcsRequest& request);

}  // namespace xfer::ccs
