// The Golden Windows converter as the window, the command line and `xfer list` know it.
#include "converters/golden_win/golden_win_probe.h"
#include "converters/golden_win/golden_win_run.h"
#include "frame/access_years.h"
#include "frame/converter.h"

namespace xfer::golden_win {

namespace {

// The database path the form's database box starts with.
constexpr const char* kDefaultDatabase = "C:\\Datos Zovozuzadod\\Golden\\cgolden.mdb";

}  // namespace

// Builds the description shared by the window, the command line and the listing. The run lambda
// turns the filled form into the request for ConvertGoldenWin.
Converter Describe() {
  Converter converter;
  converter.name = "golden-win";
  converter.package = "Golden Windows";
  converter.summary = "Converts one year of a Golden Windows database into a Tabulon company";
  converter.footer = "The company gets the first free company code.";
  converter.profile = GoldenWinProfile();
  converter.title = "Conversión Golden Windows";
  // For the year and name boxes, `value` is the text the form starts with and `fallback` is what
  // the command line uses when the option is absent.
  converter.boxes = {
      AccessDatabaseBox("Empresa Golden Windows", kDefaultDatabase,
                        "the Golden Windows Access database"),
      {.key = "year",
       .caption = "Año",
       .value = "2000",
       .option = {.name = "--year",
                  .help = "the year of the company; its last two digits are the fiscal year",
                  .placeholder = "YYYY",
                  .fallback = "2000"}},
      {.key = "name",
       .caption = "Nombre de Empresa",
       .value = "Pruebas",
       .option = {.name = "--name",
                  .help = "the company name, followed by ' and the year",
                  .placeholder = "NAME",
                  .fallback = "Pruebas"}}};
  // The caption comes from kIgicCaption. The option is the command-line form of the same tick.
  converter.ticks = {{.caption = std::string(kIgicCaption),
                      .option = {.name = "--igic",
                                 .help = "IGIC instead of IVA: the VAT books T and C instead of "
                                         "S and R"}}};
  converter.tabulon_caption = "Directorio Tabulon";
  converter.status_rows = {StatusRow::kFile, StatusRow::kRecords};
  converter.start_caption = "Comenzar conversión";
  converter.trademark = "Golden Windows es marca de Golden Soft";
  converter.ends_after_conversion = true;
  // The request is built positionally: source database, then year, then name, as read from the
  // form values by these keys.
  converter.run = [](StoreContext& context, const FormValues& values) {
    return ConvertGoldenWin(context,
                            {values.Text("source"), values.Text("year"), values.Text("name")});
  };
  // ProbeGoldenWin is what ProbeGoldenWin is declared to be in golden_win_probe.h; here it is only
  // attached to the converter.
  converter.probe = ProbeGoldenWin;
  return converter;
}

}  // namespace xfer::golden_win
