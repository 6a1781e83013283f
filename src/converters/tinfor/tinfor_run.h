// The run of the Tinfor C91 converter: one Tabulon company per fiscal year of a Tinfor journal.
//
// Order of a run:
//  1. The fiscal years of the journal (one company for today's year when it has no record); a
//     missing journal stops the run with "Empresa No existe" before anything is written.
//  2. The prompt "Empresas destino Tabulon", one row per year keyed by the year ("98"), proposing
//     the year as the company code. Codes must be two digits from "01" to "99", one per year.
//  3. ConfirmOverwrite for every code; a refusal ends the run before anything is written.
//  4. For every year: its header file ("Empresa Tinfor 98.QXt", or the next free name), PLANC with
//     the header, DATOS.
//  5. For every year: EXTRA (opening entry and journal lines), the indexes of PLANC, EXTRA and
//     DATOS, the recalculated balances, IVA01 and its index.
//  6. The fixed assets into the first year's company, copied to the others; the location list of
//     the first year's company.
//  7. The closing message "Conversión terminada", with the records that could not be converted.
// The Tinfor files are only read. Dates of years from 2000 on carry the century letter.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/converter.h"
#include "store/program_profile.h"
#include "store/store_context.h"

namespace xfer::tinfor {

struct TinforRequest {
  std::filesystem::path folder;  // the Tinfor data folder
  std::string number;            // the Tinfor company number ("010")
};

// xfer01's profile: header bytes 176-179 are cleared by CreateCompany.
ProgramProfile TinforProfile();

// Runs the conversion into context.data_folder with the definitions of context.program_folder.
// Returns the companies made, in year order (key: the year); `converted` is false when the user
// cancelled or refused, when the codes were not valid, and when nothing at all was found to convert
// (the user is told which companies hold nothing). Throws StopProgram when the journal is missing
// or the store cannot go on; the message then names the companies left unfinished.
RunOutcome ConvertTinfor(StoreContext& context, const TinforRequest& request);

}  // namespace xfer::tinfor
