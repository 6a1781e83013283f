// ConvertPlan and ConvertDatos: the chart of accounts, the header and the address data.
#include "converters/tinfor/tinfor_records.h"
#include "converters/tinfor/tinfor_steps.h"
#include "converters/tinfor/tinfor_values.h"
#include "frame/chart_levels.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/company.h"
#include "store/header_record.h"
#include "store/record_builder.h"
#include "store/target_fields.h"

namespace xfer::tinfor {

// Passes over pcta twice. The first pass counts code lengths, so that the header can be written.
// The second pass then writes each account with the level its length gives.
std::int64_t ConvertPlan(CompanyBuild& company, const TinforCompany& source) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kPlanc);
  TinforPass pcta(context.port, source, kPcta);
  context.port.SetStatus("Analizando Plan");
  ChartLevels levels;
  pcta.Run({[&](std::string_view record) {
    const auto code = ChartCode(ParsePcta(record).code);
    // Codes that ChartCode refuses are left out of the level counts.
    if (code) levels.Count(CodeLength(*code));
  }});
  // The header takes the level and account lengths, plus today's month and year as first month and
  // fiscal year. ConvertDiario later sets the first month to 1 and the fiscal year to the
  // converted year.
  company.WriteHeader([&](HeaderRecord& header) {
    header.SetText(HeaderField::kLevelLengths, levels.GroupLengths());
    header.SetText(HeaderField::kAccountLength, levels.AccountLength());
    const CalendarDay today = Today();
    header.SetFirstMonth(today.month);
    header.SetFiscalYear(today.year);
  });
  if (!pcta.Begin("Convertiendo Plan ")) return company.EndFill(fill);
  RecordBuilder planc(context, fill.slot());
  std::int64_t skipped = 0;
  pcta.Run({[&](std::string_view record) {
    const PctaRecord account = ParsePcta(record);
    const auto code = ChartCode(account.code);
    if (!code) {
      ++skipped;
      return;
    }
    planc.SetTextAt(planc::kCuenta, *code);
    planc.SetTextAt(planc::kTitulo, DosToWindowsText(account.name));
    // The level text comes from the code's length among the counted lengths.
    planc.SetTextAt(planc::kNivel, levels.LevelText(CodeLength(*code)));
    planc.Add();
  }});
  // All accounts without a usable code are reported in a single line with their count.
  if (skipped > 0) context.report.Skip("cuenta del plan sin código numérico", skipped);
  return company.EndFill(fill, planc);
}

std::int64_t ConvertDatos(CompanyBuild& company, const TinforCompany& source) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kDatos);
  TinforPass cpac(context.port, source, kCpac);
  if (!cpac.Begin("Convertiendo Datos")) return company.EndFill(fill);
  RecordBuilder datos(context, fill.slot());
  cpac.Run({[&](std::string_view record) {
    const CpacRecord address = ParseCpac(record);
    datos.SetText(datos::kCuenta, address.code);
    datos.SetText(datos::kNombre, DosToWindowsText(address.name));
    datos.SetText(datos::kCif, address.tax_number);
    datos.SetText(datos::kDomicilio, DosToWindowsText(address.street));
    // A town that starts with a digit is split into a five-character postal code and the trimmed
    // rest. For example, "28001MADRID" gives "28001" and "MADRID".
    if (StartsWithDigit(address.postal_town)) {
      datos.SetText(datos::kCodPostal, address.postal_town.substr(0, 5));
      datos.SetText(datos::kPoblacion, TrimBlanks(DosToWindowsText(address.postal_town.substr(5))));
    } else {
      // Otherwise the postal code is blank and the whole field becomes the town.
      datos.SetText(datos::kCodPostal, "");
      datos.SetText(datos::kPoblacion, DosToWindowsText(address.postal_town));
    }
    datos.SetText(datos::kProvincia, DosToWindowsText(address.province));
    datos.SetText(datos::kTexto1, address.extra10);
    datos.SetText(datos::kTexto2, address.extra11);
    datos.Add();
  }});
  return company.EndFill(fill, datos);
}

}  // namespace xfer::tinfor
