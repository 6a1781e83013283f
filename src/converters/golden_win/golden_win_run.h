// The run of the Golden Windows converter: one year of a Golden Windows company, kept in an
// Access database, becomes one Tabulon company with the first free company code: the chart
// ("Cuentas") into PLANC, the journal ("Asientos Contables") into EXTRA and the invoice book
// ("Libro Facturas" and its lines) into IVA01, each record added through the table's index; then
// the indexes and balances are made.
#pragma once

#include <string>

#include "frame/converter.h"
#include "store/program_profile.h"
#include "store/store_context.h"

namespace xfer::golden_win {

// The caption of the IGIC option, answered by port.Option.
inline constexpr std::string_view kIgicCaption = "IGIC";

// The converter's program profile: dates of two-digit years below 30 in the 2000s, the
// definition's folder named when one is missing, header bytes 176-179 cleared.
ProgramProfile GoldenWinProfile();

struct GoldenWinRequest {
  std::string database;      // path of the .mdb file, UTF-8
  std::string year;          // as typed: its last two characters are the fiscal year
  std::string company_name;  // UTF-8; the company is named name + " '" + year
};

// Converts the database into ctx.data_folder, asking port.Option(kIgicCaption) for the books,
// and closes with "Proceso finalizado". Throws StopProgram when the path names no database, the
// database cannot be read or the store cannot go on.
RunOutcome ConvertGoldenWin(StoreContext& ctx, const GoldenWinRequest& request);

}  // namespace xfer::golden_win
