/*
 * Validates calendar days and converts a source journal, record by record through a caller's
 * reader, into EXTRA lines. Every line is counted on the company tally, and the header's period is
 * set from the last line written.
 */
#include "frame/journal_pass.h"

#include "frame/chart_levels.h"
#include "store/header_record.h"
#include "store/record_builder.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

CalendarDay ValidDay(int year, int month, int day) {
  static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1900 || year > 2099 || month < 1 || month > 12 || day < 1) return {};
  // February gets 29 days in Gregorian leap years: 2000 yes, 1900 no.
  const int days = kMonthDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
  if (day > days) return {};
  return {year, month, day};
}

std::int64_t ConvertJournalLines(CompanyBuild& company, SourcePass& pass,
                                 const std::string& source_name, const JournalReader& reader) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kExtra);
  // When the pass declines to start, EXTRA is closed with nothing read or tallied.
  if (!pass.Begin("Convertiendo Diario (" + std::to_string(pass.total()) + " Regs.)")) {
    return company.EndFill(fill);
  }
  CompanyTally& tally = company.tally();
  RecordBuilder extra(context, fill.slot());
  extra.SetText(extra::kTipoApunte, "1");
  JournalLine line;
  // The reader gets Concepto's stored width so it can fit the text to it.
  line.text_width = static_cast<std::size_t>(
      Slot(context, fill.slot()).Logical(extra::kConcepto).stored_width);
  CalendarDay last;
  const auto add = [&](const char* side, double amount) {
    extra.SetText(extra::kDebeHaber, side);
    extra.SetDouble(extra::kImporte, amount);
    extra.Add();
  };
  const std::int64_t read = pass.Run({[&](std::string_view record) {
    // Only the amounts and the side are reset per record; the strings keep their storage and the
    // reader overwrites them.
    line.debit = line.credit = 0;
    line.side = Side::kUnknown;
    reader(record, line);
    const int period = line.date.year != 0 ? line.date.month : -1;
    const Cents debit = ToCents(line.debit);
    const Cents credit = ToCents(line.credit);
    // Tallied before the skip checks, so the source figures include lines left out; period -1
    // marks a line without a date.
    tally.SourceLine(period, debit, credit, line.account);
    const char* skipped = nullptr;
    // The first failing check names the reason, so a line with several faults is counted once,
    // under the first.
    if (!StartsWithDigit(line.account)) {
      skipped = "apuntes con cuenta que no empieza por una cifra";
    } else if (line.date.year == 0) {
      skipped = "apuntes sin fecha válida";
    } else if (line.side == Side::kUnknown) {
      skipped = "apuntes que no son ni al debe ni al haber";
    }
    if (skipped) {
      tally.SkipLine(context.report, skipped, period, debit, credit, line.account);
      return;
    }
    last = line.date;
    extra.SetText(extra::kFecha, StoredDate(line.date.year, line.date.month, line.date.day));
    extra.SetText(extra::kCuenta, line.account);
    extra.SetText(extra::kAsiento, line.entry);
    extra.SetText(extra::kConcepto, line.text);
    // A debit side of 100 with a credit of 20 gives two lines, "1" 100 and "2" -20; a credit side
    // of 50 alone gives one line, "2" -50.
    if (line.side == Side::kDebit || line.debit != 0) add("1", line.debit);
    if (line.side == Side::kCredit || line.credit != 0) add("2", -line.credit);
  }});
  tally.Read(source_name, read);
  const std::int64_t written = company.EndFill(fill, extra);
  // Only when some line was written, since `last` is set just for written lines.
  if (last.year != 0) {
    company.UpdateHeader([&](HeaderRecord& header) {
      header.SetFirstMonth(last.month);
      header.SetFiscalYear(last.year);
    });
  }
  return written;
}

}  // namespace xfer
