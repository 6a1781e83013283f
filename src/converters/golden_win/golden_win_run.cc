/*
 * Defines the converter's profile and runs one Golden Windows database into one new company. The
 * run checks the path, reads the IGIC option, takes the first free code and asks before
 * overwriting. Then, inside run.Guarded, it writes the header, converts the chart, the journal and
 * the invoice book in that order, and finishes with a recalculation.
 */
#include "converters/golden_win/golden_win_run.h"

#include "converters/golden_win/golden_win_passes.h"
#include "frame/access_years.h"
#include "frame/conversion_run.h"
#include "platform/text_trim.h"
#include "store/company.h"
#include "store/company_build.h"
#include "store/header_record.h"
#include "store/stop_program.h"
#include "store/text_encoding.h"

namespace xfer::golden_win {

ProgramProfile GoldenWinProfile() {
  ProgramProfile profile;
  profile.date_pivot = "30";
  profile.definition_message_with_folder = true;
  profile.recalc_insert_message_indexados = false;
  profile.clear_header_176 = true;
  return profile;
}

RunOutcome ConvertGoldenWin(StoreContext& ctx, const GoldenWinRequest& request) {
  if (!IsAccessDatabasePath(request.database)) {
    throw StopProgram(DatabaseNotFoundText(request.database));
  }
  const AccessDatabase database(request.database);
  const bool igic = ctx.port.Option(kIgicCaption, false);
  ConversionRun run(ctx);
  const std::string code = FreeCompanyCode(ctx);
  // When no free code comes back, the run closes without writing a company.
  if (code.empty()) return run.CloseEmpty("No se ha convertido la empresa");
  // The code is stored in ctx before ConfirmOverwrite is called, so the confirmation sees the
  // chosen company.
  ctx.company_code = code;
  if (!ConfirmOverwrite(ctx)) return run.CloseEmpty("No se ha convertido la empresa");

  const std::string year(TrimBlanks(request.year));
  // For example, company name "Acme" and year "1996" give "Acme '1996".
  const std::string name(TrimBlanks(request.company_name + " '" + year));
  CompanyBuild build(ctx, code, HeaderBase(ctx, Utf8ToCp1252(name)));
  run.Planned({year});
  run.Started({year, code, build.header_file()});
  run.Guarded([&] {
    build.WriteHeader([&](HeaderRecord& header) {
      header.SetText(HeaderField::kFirstMonth, "01");
      // Keeps the last two characters of the year: "1996" becomes "96", while "96" or "6" stays as
      // typed.
      header.SetText(HeaderField::kFiscalYear,
                     year.size() > 2 ? year.substr(year.size() - 2) : year);
    });
    // The journal pass takes the shape that the chart pass returns, so the chart must be converted
    // first.
    const ChartShape shape = ConvertCuentas(build, database);
    ConvertAsientos(build, database, shape);
    ConvertLibroFacturas(build, database, igic);
    ctx.port.SetStatusRow(StatusRow::kFile, "");
    ctx.port.SetStatusRow(StatusRow::kRecords, "");
    build.Finish("Recalculo");
    run.Finished(build);
  });
  return run.Close("Proceso finalizado");
}

}  // namespace xfer::golden_win
