// ConvertPlan and ConvertDatos: the chart of accounts, the header and the address data.
#include <ctime>

#include "converters/tinfor/chart_levels.h"
#include "converters/tinfor/tinfor_records.h"
#include "converters/tinfor/tinfor_steps.h"
#include "converters/tinfor/tinfor_target.h"
#include "converters/tinfor/tinfor_values.h"
#include "store/codecs.h"
#include "store/company.h"
#include "store/header_record.h"
#include "store/record_builder.h"
#include "store/target_fields.h"

namespace xfer {

namespace {

std::tm Today() {
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  return today;
}

// The default header of the current company with the levels of its chart.
void WriteChartHeader(StoreContext& context, const std::filesystem::path& header_file,
                      const ChartLevels& levels) {
  OpenHeaderChannel(context, header_file);
  CreateCompany(context);
  HeaderRecord header(context.header);
  header.SetText(HeaderField::kLevelLengths, levels.GroupLengths());
  header.SetText(HeaderField::kAccountLength, levels.AccountLength());
  const std::tm today = Today();
  header.SetFirstMonth(today.tm_mon + 1);
  header.SetFiscalYear(today.tm_year + 1900);
  WriteHeaderRecord(context);
  CloseHeaderChannel(context);
}

}  // namespace

std::int64_t ConvertPlan(StoreContext& context, const TinforCompany& source,
                         const std::filesystem::path& header_file) {
  StartTable(context, kPlanc);
  StepSource pcta(context, source, kPcta);
  context.port.SetStatus("Analizando Plan");
  ChartLevels levels;
  pcta.ForEach([&](std::string_view record) {
    const auto code = ChartCode(ParsePcta(record).code);
    if (code) levels.Count(CodeLength(*code));
  });
  WriteChartHeader(context, header_file, levels);
  if (!pcta.Begin("Convertiendo Plan ")) return 0;
  RecordBuilder planc(context, 2);
  std::int64_t skipped = 0;
  pcta.ForEach([&](std::string_view record) {
    const PctaRecord account = ParsePcta(record);
    const auto code = ChartCode(account.code);
    if (!code) {
      ++skipped;
      return;
    }
    planc.SetTextAt(planc::kCuenta, *code);
    planc.SetTextAt(planc::kTitulo, DosToWindowsText(account.name));
    planc.SetTextAt(planc::kNivel, levels.LevelText(CodeLength(*code)));
    planc.Add();
  });
  planc.Flush();
  if (skipped > 0) context.report.Skip("cuenta del plan sin código numérico", skipped);
  CloseAll(context);
  return planc.records_added();
}

std::int64_t ConvertDatos(StoreContext& context, const TinforCompany& source) {
  StartTable(context, kDatos);
  StepSource cpac(context, source, kCpac);
  if (!cpac.Begin("Convertiendo Datos")) return 0;
  RecordBuilder datos(context, 2);
  cpac.ForEach([&](std::string_view record) {
    const CpacRecord address = ParseCpac(record);
    datos.SetText(datos::kCuenta, address.code);
    datos.SetText(datos::kNombre, DosToWindowsText(address.name));
    datos.SetText(datos::kCif, address.tax_number);
    datos.SetText(datos::kDomicilio, DosToWindowsText(address.street));
    if (StartsWithDigit(address.postal_town)) {
      datos.SetText(datos::kCodPostal, address.postal_town.substr(0, 5));
      datos.SetText(datos::kPoblacion, TrimBlanks(DosToWindowsText(address.postal_town.substr(5))));
    } else {
      datos.SetText(datos::kCodPostal, "");
      datos.SetText(datos::kPoblacion, DosToWindowsText(address.postal_town));
    }
    datos.SetText(datos::kProvincia, DosToWindowsText(address.province));
    datos.SetText(datos::kTexto1, address.extra10);
    datos.SetText(datos::kTexto2, address.extra11);
    datos.Add();
  });
  datos.Flush();
  CloseAll(context);
  return datos.records_added();
}

}  // namespace xfer
