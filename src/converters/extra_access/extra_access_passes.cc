/*
 * Writes a company's PLANC and EXTRA from the Access tables of Extra Software. DoPlanContable
 * copies each titled account with a level taken from its code length, then sets the header's level
 * lengths through WriteLevels. DoDiario turns each journal row into EXTRA lines. It tallies each
 * row's debit and credit under its period before deciding whether to skip it, and inserts one line
 * per nonzero amount. Both functions find their columns by name with RequiredColumn before reading
 * any row.
 */
#include "converters/extra_access/extra_access_passes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frame/access_fields.h"
#include "frame/row_progress.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/header_record.h"
#include "store/record_builder.h"
#include "store/target_fields.h"

namespace xfer::extra_access {

namespace {

// The level of an account by the length of its trimmed code: 1 to 4 the group levels, any other
// length a subaccount.
const char* LevelOf(std::size_t length) {
  static const char* const kLevels[] = {"0", "1", "2", "3", "4"};
  // Example: "43" has length 2 and gives "2"; "43000001" has length 8 and gives "0", a subaccount.
  return length >= 1 && length <= 4 ? kLevels[length] : "0";
}

}  // namespace

void DoPlanContable(CompanyBuild& company, AccessTable chart) {
  StoreContext& ctx = company.context();
  RowProgress progress(ctx.port, "PLAN CONTABLE", static_cast<std::int64_t>(chart.RowCount()));
  TableFill& fill = company.FillThroughIndex(kPlanc);
  RecordBuilder accounts(ctx, fill.slot());
  const std::size_t code = RequiredColumn(chart, "ctactble");
  const std::size_t title = RequiredColumn(chart, "titulocc");
  while (chart.Next()) {
    progress.Row();
    // A row with a null title is counted in the report and left out.
    if (chart.Value(title).IsNull()) {
      ctx.report.Skip("cuentas sin título");
      continue;
    }
    const std::string account = TabulonText(chart.Value(code));
    accounts.SetTextAt(planc::kCuenta, account);
    accounts.SetTextAt(planc::kTitulo, TabulonText(chart.Value(title)));
    // The code is stored untrimmed, but its level comes from the trimmed length.
    accounts.SetTextAt(planc::kNivel, LevelOf(TrimmedTabulonText(chart.Value(code)).size()));
    accounts.Insert();
  }
  company.tally().Read(chart.name(), progress.read());
  company.EndFill(fill, accounts);
  // Runs after the fill ends and writes header values matching LevelOf: levels of 1 to 4
  // characters, accounts of 8.
  WriteLevels(company);
}

void WriteLevels(CompanyBuild& company) {
  company.UpdateHeader([](HeaderRecord& header) {
    header.SetText(HeaderField::kLevelLengths, "1234");
    header.SetText(HeaderField::kAccountLength, "8");
  });
}

void DoDiario(CompanyBuild& company, AccessTable journal) {
  StoreContext& ctx = company.context();
  RowProgress progress(ctx.port, "DIARIO", static_cast<std::int64_t>(journal.RowCount()));
  TableFill& fill = company.FillThroughIndex(kExtra);
  RecordBuilder lines(ctx, fill.slot());
  CompanyTally& tally = company.tally();
  const std::size_t date_column = RequiredColumn(journal, "fechmov");
  const std::size_t account = RequiredColumn(journal, "ctactble");
  const std::size_t entry = RequiredColumn(journal, "nasto");
  const std::size_t concept_column = RequiredColumn(journal, "nomcpto");
  const std::size_t document = RequiredColumn(journal, "doc");
  const std::size_t debit_column = RequiredColumn(journal, "impdeb");
  const std::size_t credit_column = RequiredColumn(journal, "imphab");
  const std::size_t journal_code = RequiredColumn(journal, "coddiario");
  while (journal.Next()) {
    progress.Row();
    // Access currency is a fixed-point integer in ten-thousandths: 1234500 becomes 123.45.
    const double debit = static_cast<double>(journal.Value(debit_column).Currency()) / 10000.0;
    const double credit = static_cast<double>(journal.Value(credit_column).Currency()) / 10000.0;
    const std::string code = TabulonText(journal.Value(journal_code));
    const AccessDate day = DayOf(journal.Value(date_column), ctx.profile.date_pivot);
    // The opening and closing entries by their journal code, the others by their month.
    const int period = extra::PeriodOfKind(code.empty() ? ' ' : code.front()).value_or(day.month);
    // A negative amount belongs to the other side.
    const Cents debit_cents = ToCents(std::max(debit, 0.0) - std::min(credit, 0.0));
    const Cents credit_cents = ToCents(std::max(credit, 0.0) - std::min(debit, 0.0));
    // Tallied before the skip checks, so the source totals include the lines that are left out.
    tally.SourceLine(period, debit_cents, credit_cents);
    if (day.year == 0) {
      tally.SkipLine(ctx.report, "apuntes sin fecha válida", period, debit_cents, credit_cents);
      continue;
    }
    const std::string account_code = TabulonText(journal.Value(account));
    if (TrimBlanks(account_code).empty()) {
      tally.SkipLine(ctx.report, "apuntes sin cuenta", period, debit_cents, credit_cents);
      continue;
    }
    if (debit == 0 && credit == 0) {
      tally.SkipLine(ctx.report, "apuntes sin importe al debe ni al haber", period, 0, 0);
      continue;
    }
    lines.SetText(extra::kFecha, StoredDateOf(day));
    lines.SetText(extra::kCuenta, account_code);
    // The entry number is rounded, negatives are clamped to 0, and the result is padded to six
    // digits: 42.6 gives "000043".
    const double number = std::max(0.0, std::round(journal.Value(entry).Number()));
    lines.SetText(extra::kAsiento, ZeroPadded(static_cast<std::int64_t>(number), 6));
    std::string text = TrimmedTabulonText(journal.Value(concept_column));
    // The document text is placed directly in front of the concept, with no separator.
    if (!journal.Value(document).IsNull()) {
      text = TrimmedTabulonText(journal.Value(document)) + text;
    }
    lines.SetText(extra::kConcepto, text);
    lines.SetText(extra::kTipoApunte, code);
    // A row with both a debit and a credit gives two lines: debit 10 and credit 4 give "1" with 10
    // and "2" with -4.
    for (const double amount : {debit, -credit}) {
      if (amount == 0) continue;
      // Debits positive, credits negated, whichever column they came in.
      lines.SetText(extra::kDebeHaber, amount > 0 ? "1" : "2");
      lines.SetDouble(extra::kImporte, amount);
      lines.Insert();
    }
  }
  tally.Read(journal.name(), progress.read());
  company.EndFill(fill, lines);
}

}  // namespace xfer::extra_access
