/*
 * Converts a chart of accounts in two readings of one source. The first reading counts code
 * lengths into ChartLevels, and the header is written from those counts. The second reading writes
 * each account into PLANC with its level, optionally collecting titles by key. The reader must
 * take the same records both times, because the levels written come from the first reading's
 * counts.
 */
#include "frame/chart_by_length.h"

#include "frame/chart_levels.h"
#include "frame/table_transfer.h"
#include "store/codecs.h"
#include "store/field_text.h"
#include "store/header_record.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer {

namespace {

void Put(char* record, const TableField& field, std::string_view text) {
  // Each field is written at its offset within the row, at its stored width.
  PutFieldText(record + field.offset, static_cast<std::size_t>(field.stored_width), text);
}

}  // namespace

ChartPassResult ConvertChartByLength(CompanyBuild& company, SourcePass& pass,
                                     const std::string& source_name, const ChartReader& reader,
                                     bool keep_titles, ChartTitles titles) {
  StoreContext& context = company.context();
  ChartLevels levels;
  ChartAccount account;
  std::string scratch;
  if (pass.Begin("Analizando Plan")) {
    pass.Run({[&](std::string_view record) {
      if (reader(record, account, scratch)) levels.Count(account.length);
    }});
  }
  // If the first reading did not begin, no length was counted and the header gets "234  " and
  // "0010".
  company.WriteHeader([&](HeaderRecord& header) {
    header.SetText(HeaderField::kLevelLengths, levels.GroupLengths());
    header.SetText(HeaderField::kAccountLength, levels.AccountLength());
    const CalendarDay today = Today();
    header.SetFirstMonth(today.month);
    header.SetFiscalYear(today.year);
  });
  // The gauge goes back to 0 before the second reading.
  context.port.Gauge(0);

  TableFill& fill = company.Fill(kPlanc);
  const TableSlot& planc = Slot(context, fill.slot());
  ChartPassResult result;
  if (keep_titles) result.titles.emplace(FirstKey(context, kPlanc), planc.Field(planc::kTitulo));
  // If the second reading does not begin, the fill is still ended and nothing is counted as
  // written.
  if (!pass.Begin("Convertiendo Plan")) {
    company.EndFill(fill);
    return result;
  }
  std::int64_t read = 0;
  std::int64_t skipped = 0;
  std::string title;
  result.written = TransferInto(company, fill, pass, [&](std::string_view record, BlockOutput& out) {
    ++read;
    if (!reader(record, account, scratch)) {
      ++skipped;
      return;
    }
    char* row = out.NewRecord();
    Put(row, planc.Field(planc::kCuenta), account.code);
    if (titles == ChartTitles::kDos) {
      // The buffer is resized to the title's length before DosToWindowsBytes writes into its
      // bytes, and it is reused across records.
      title.resize(account.title.size());
      DosToWindowsBytes(account.title, title.data());
      Put(row, planc.Field(planc::kTitulo), title);
    } else {
      Put(row, planc.Field(planc::kTitulo), account.title);
    }
    Put(row, planc.Field(planc::kNivel), levels.LevelText(account.length));
    // Titles are taken from the finished row, after Cuenta and Titulo are set.
    if (result.titles) result.titles->Add(row);
  });
  // read counts every record, skipped ones included.
  company.tally().Read(source_name, read);
  if (skipped > 0) context.report.Skip("cuentas del plan sin código numérico", skipped);
  company.CloseAll();
  return result;
}

}  // namespace xfer
