// ConvertApertura and ConvertDiario: the opening entry and the journal lines of one year.
#include "store/packed_decimal.h"
#include "converters/tinfor/tinfor_records.h"
#include "converters/tinfor/tinfor_steps.h"
#include "converters/tinfor/tinfor_values.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/company_tally.h"
#include "store/header_record.h"
#include "store/record_builder.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer::tinfor {

namespace {

// The EXTRA fields of one line: `amount` is stored as given (a credit negated by the caller);
// Marca stays blank.
void SetLine(RecordBuilder& extra, std::string_view date, std::string_view account,
             std::string_view entry, std::string_view text, bool debit, std::int64_t amount) {
  // Every field of a line is set on each call, except TipoApunte, which each caller sets once per
  // builder.
  extra.SetText(extra::kFecha, date);
  extra.SetText(extra::kCuenta, account);
  extra.SetText(extra::kAsiento, entry);
  extra.SetText(extra::kConcepto, text);
  // Stores "1" for debit and "2" for credit.
  extra.SetText(extra::kDebeHaber, debit ? "1" : "2");
  extra.SetDouble(extra::kImporte, static_cast<double>(amount));
}

std::string LastTwo(const std::string& text) {
  // For example, "2023" gives "23"; a text of two characters or fewer is returned whole.
  return text.size() <= 2 ? text : text.substr(text.size() - 2);
}

std::string ReadingStatus(const FiscalYear& year, std::int64_t total) {
  return "Convertiendo Diario Año " + year.text + " (" + std::to_string(total) + " Regs.)";
}

}  // namespace

// Writes the opening entry into EXTRA from the year's non-zero balances of nine-digit accounts,
// each dated 1 January with entry number 000000. The EXTRA fill stays closed for ConvertDiario to
// reopen.
std::int64_t ConvertApertura(CompanyBuild& company, const TinforCompany& source,
                             const FiscalYear& year) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kExtra);
  TinforPass acum(context.port, source, kAcum);
  if (!acum.Begin(ReadingStatus(year, acum.total()))) return company.EndFill(fill);
  // Replaces the month and day with "0101"; the year part comes from the fiscal year and the
  // profile's date pivot.
  const std::string date = year.DatePrefix(context.profile.date_pivot) + "0101";
  RecordBuilder extra(context, fill.slot());
  extra.SetText(extra::kTipoApunte, "A");
  CompanyTally& tally = company.tally();
  acum.Run({[&](std::string_view record) {
    const AcumRecord balance = ParseAcum(record);
    // Compares the balance year with year.text by its last two digits: 2023 gives "23".
    if (LastTwo(std::to_string(PackedNumber(balance.year))) != year.text) return;
    if (!StartsWithDigit(balance.account) || TrimBlanks(balance.account).size() != 9) return;
    const std::int64_t amount = PackedNumber(balance.balance);
    if (amount == 0) return;
    // The tally counts these lines in period 0. A positive balance counts as debit and a negative
    // one as credit, as its absolute value.
    tally.SourceLine(0, amount > 0 ? ToCents(static_cast<double>(amount)) : 0,
                     amount < 0 ? ToCents(-static_cast<double>(amount)) : 0, balance.account);
    // The balance is stored with its sign, so a credit balance is already negative, as SetLine
    // expects.
    SetLine(extra, date, balance.account, "000000", "Asiento de Apertura", amount > 0, amount);
    extra.Add();
  }});
  return company.EndFill(fill, extra);
}

// Returns 0 without reopening EXTRA when the journal pass does not begin.
std::int64_t ConvertDiario(CompanyBuild& company, const TinforCompany& source,
                           const FiscalYear& year) {
  StoreContext& context = company.context();
  TinforPass asie(context.port, source, kAsie);
  if (!asie.Begin(ReadingStatus(year, asie.total()))) return 0;
  // The journal lines are appended after the opening entry, so ConvertApertura must have filled
  // EXTRA first.
  TableFill& fill = company.Reopen(kExtra);  // the lines follow the opening entry
  // The date and concept of a line are built in place: no allocation per line.
  std::string date = year.DatePrefix(context.profile.date_pivot) + "MMDD";
  const std::size_t month_at = date.size() - 4;
  // DosToWindowsBytes writes text.size() bytes here; the text is the trimmed concept field.
  char concept_text[kAsieConceptWidth];
  // The lines of an entry follow each other: its number is worked out once per entry.
  std::string entry_field;
  std::string entry;
  YearDecoder decoder;
  RecordBuilder extra(context, fill.slot());
  extra.SetText(extra::kTipoApunte, "1");
  CompanyTally& tally = company.tally();
  asie.Run({[&](std::string_view record) {
    const AsieRecord line = ParseAsie(record);
    if (!line.live) return;
    if (decoder.Value(line.year) != year.value) return;
    const std::int64_t debit = PackedAmount(line.debit);
    const std::int64_t credit = PackedAmount(line.credit);
    // Lines with no amount are neither tallied nor written.
    if (debit == 0 && credit == 0) return;
    const int period = MonthPeriod(line.month);
    const Cents debit_cents = ToCents(static_cast<double>(debit));
    const Cents credit_cents = ToCents(static_cast<double>(credit));
    // The tally runs before the account check, so refused lines still count in the source totals
    // that SkipLine reports against.
    tally.SourceLine(period, debit_cents, credit_cents, line.account);
    if (!StartsWithDigit(line.account)) {
      tally.SkipLine(context.report, "apunte con cuenta que no empieza por un dígito", period,
                     debit_cents, credit_cents, line.account);
      return;
    }
    line.month.copy(&date[month_at], 2);
    line.day.copy(&date[month_at + 2], 2);
    const std::string_view text = TrimBlanks(line.text);
    DosToWindowsBytes(text, concept_text);
    // EntryNumber runs only when the raw entry field changes from the previous line.
    if (line.entry != entry_field) {
      entry_field = line.entry;
      entry = EntryNumber(line.entry);
    }
    const std::string_view concept_view(concept_text, text.size());
    // A line with both amounts gives a debit line and a credit line.
    if (debit != 0) {
      SetLine(extra, date, line.account, entry, concept_view, true, debit);
      extra.Add();
    }
    if (credit != 0) {
      SetLine(extra, date, line.account, entry, concept_view, false, -credit);
      extra.Add();
    }
  }});
  const std::int64_t written = company.EndFill(fill, extra);
  // Once the lines are written, the header's first month becomes 1 and its fiscal year becomes
  // this year's text.
  company.UpdateHeader([&](HeaderRecord& header) {
    header.SetFirstMonth(1);
    header.SetText(HeaderField::kFiscalYear, year.text);
  });
  return written;
}

}  // namespace xfer::tinfor
