// The run of the Extra Software converter for books kept in an Access database: each marked year
// of the database becomes one Tabulon company, with the first free company code at its turn.
//
// A year yy is the pair of tables its journal's name gives: the journal "VH0..." ending in yy and
// the chart of the same name with "VC" in front ("VH000398" and "VC000398"). Of each year the
// chart goes into PLANC and the journal into EXTRA, each record added through the table's index;
// then the indexes and balances are made.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/access_years.h"
#include "frame/converter.h"
#include "store/program_profile.h"
#include "store/store_context.h"

namespace xfer::extra_access {

// The title of the year list, given to port.Choose.
inline constexpr std::string_view kYearListTitle = "Años disponibles";

// The converter's program profile.
ProgramProfile ExtraAccessProfile();

struct ExtraAccessRequest {
  std::string database;      // path of the .mdb file, UTF-8
  std::string company_name;  // base of each company's name (UTF-8): name + " 'yy"
};

// The whole run: lists the years of the database, asks port.Choose(kYearListTitle, years) for
// those to convert and converts them in list order into ctx.data_folder. Closes with "Proceso
// finalizado" naming the years converted (and those not converted, with why); with no year
// marked, with "Elegir año a convertir". Throws StopProgram when the database cannot be read or
// the store cannot go on.
RunOutcome ConvertExtraAccess(StoreContext& ctx, const ExtraAccessRequest& request);

}  // namespace xfer::extra_access
