/*
 * Reads three tables of a Golden Windows Access database into PLANC, EXTRA and IVA01 of the
 * company being built. ConvertCuentas must run first: it returns the ChartShape that
 * ConvertAsientos uses to widen journal account codes the same way the chart widened them.
 * ConvertLibroFacturas loads every invoice line into memory, keyed by its first column, before
 * walking the invoices. Each pass shows row progress on the port, records rows read in the company
 * tally, reports skipped rows and closes its fill with EndFill.
 */
#include "converters/golden_win/golden_win_passes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frame/access_fields.h"
#include "frame/row_progress.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/header_record.h"
#include "store/record_builder.h"
#include "store/target_fields.h"
#include "store/vat_rate_table.h"

namespace xfer::golden_win {

namespace {

// The row count gives the progress display its total.
std::int64_t Rows(const AccessTable& table) { return static_cast<std::int64_t>(table.RowCount()); }

// An entry number as six digits: "000045".
std::string EntryNumber(const AccessValue& value) {
  // Rounded to whole numbers, with negatives clamped to 0: 44.6 gives 45, then "000045".
  return ZeroPadded(static_cast<std::int64_t>(std::max(0.0, std::round(value.Number()))), 6);
}

}  // namespace

// Two passes over "Cuentas". The first, in its own block so its table closes, only collects code
// lengths to build the shape. The second writes PLANC using that shape.
ChartShape ConvertCuentas(CompanyBuild& company, const AccessDatabase& database) {
  StoreContext& ctx = company.context();
  constexpr const char* kTable = "Cuentas";
  std::set<int> group_lengths;
  std::set<int> subaccount_lengths;
  {
    AccessTable accounts = database.OpenTable(kTable);
    RowProgress progress(ctx.port, "PLAN CONTABLE", Rows(accounts));
    const std::size_t code = RequiredColumn(accounts, "CUENTA");
    const std::size_t detail = RequiredColumn(accounts, "AUXILIAR");
    while (accounts.Next()) {
      progress.Row();
      // Rows without a code are passed over silently here. The second pass reports them.
      if (accounts.Value(code).IsNull()) continue;
      const int length = static_cast<int>(TrimmedTabulonText(accounts.Value(code)).size());
      (accounts.Value(detail).IsTrue() ? subaccount_lengths : group_lengths).insert(length);
    }
  }
  const ChartShape shape = ShapeOf(group_lengths, subaccount_lengths);

  AccessTable accounts = database.OpenTable(kTable);
  RowProgress progress(ctx.port, "PLAN CONTABLE", Rows(accounts));
  TableFill& fill = company.FillThroughIndex(kPlanc);
  RecordBuilder planc(ctx, fill.slot());
  const std::size_t code = RequiredColumn(accounts, "CUENTA");
  const std::size_t title = RequiredColumn(accounts, "titulo");
  const std::size_t detail = RequiredColumn(accounts, "AUXILIAR");
  while (accounts.Next()) {
    progress.Row();
    if (accounts.Value(code).IsNull()) {
      ctx.report.Skip("cuentas sin código");
      continue;
    }
    // PLANC receives the code as read, while levels are graded on its trimmed length.
    const std::string account = TabulonText(accounts.Value(code));
    const std::size_t length = TrimBlanks(account).size();
    planc.SetTextAt(planc::kCuenta, account);
    planc.SetTextAt(planc::kTitulo, TabulonText(accounts.Value(title)));
    // A group account whose length is not in G gets LevelOf 0, so it is written with level "0"
    // like a subaccount.
    if (!accounts.Value(detail).IsTrue()) {
      planc.SetTextAt(planc::kNivel, std::to_string(shape.LevelOf(length)));
      planc.Insert();
      continue;
    }
    // A widened subaccount is inserted twice: first unchanged with its group level, then padded
    // with level "0". With short length 4 and next length 7, "4300" also gives "0004300". The
    // title carries over, since only the code and level change between the two inserts.
    if (shape.widening && static_cast<int>(length) == shape.short_length) {
      // Kept as the group account it stands for, and widened as a subaccount.
      planc.SetTextAt(planc::kNivel, std::to_string(shape.LevelOf(length)));
      planc.Insert();
      planc.SetTextAt(planc::kCuenta, shape.Widened(account));
    }
    planc.SetTextAt(planc::kNivel, "0");
    planc.Insert();
  }
  // The rows read in the second pass count as the table's read total.
  company.tally().Read(kTable, progress.read());
  company.EndFill(fill, planc);
  // Done after EndFill, so G and S in the header match the shape PLANC was graded by.
  company.UpdateHeader([&](HeaderRecord& header) {
    header.SetText(HeaderField::kLevelLengths, shape.groups);
    header.SetText(HeaderField::kAccountLength, shape.subaccounts);
  });
  return shape;
}

void ConvertAsientos(CompanyBuild& company, const AccessDatabase& database,
                     const ChartShape& shape) {
  StoreContext& ctx = company.context();
  AccessTable journal = database.OpenTable("Asientos Contables");
  RowProgress progress(ctx.port, "DIARIO", Rows(journal));
  TableFill& fill = company.FillThroughIndex(kExtra);
  RecordBuilder lines(ctx, fill.slot());
  CompanyTally& tally = company.tally();
  const std::size_t date = RequiredColumn(journal, "fecha");
  const std::size_t account = RequiredColumn(journal, "CUENTA");
  const std::size_t document = RequiredColumn(journal, "DOCUMENTO");
  const std::size_t concept_column = RequiredColumn(journal, "concepto");
  const std::size_t side = RequiredColumn(journal, "dh");
  const std::size_t amount_column = RequiredColumn(journal, "IMPORTE");
  lines.SetText(extra::kTipoApunte, "1");
  while (journal.Next()) {
    progress.Row();
    // A year of 0 marks a date DayOf could not read.
    const AccessDate day = DayOf(journal.Value(date), ctx.profile.date_pivot);
    const bool debit = TrimmedTabulonText(journal.Value(side)) == "D";
    // Currency() is taken as ten-thousandths: 1234500 gives 123.45.
    const double amount = static_cast<double>(journal.Value(amount_column).Currency()) / 10000.0;
    const Cents cents = ToCents(amount);
    // Counted before any check, so rows skipped below are still in the source totals.
    tally.SourceLine(day.month, debit ? cents : 0, debit ? 0 : cents);
    if (day.year == 0) {
      tally.SkipLine(ctx.report, "apuntes sin fecha válida", day.month, debit ? cents : 0,
                     debit ? 0 : cents);
      continue;
    }
    // Widened like the chart's short subaccounts, so journal lines name the same codes PLANC
    // holds. A code blank after trimming is skipped.
    const std::string code = shape.Widened(TabulonText(journal.Value(account)));
    if (code.empty()) {
      tally.SkipLine(ctx.report, "apuntes sin cuenta", day.month, debit ? cents : 0,
                     debit ? 0 : cents);
      continue;
    }
    lines.SetText(extra::kFecha, StoredDateOf(day));
    lines.SetText(extra::kCuenta, code);
    lines.SetText(extra::kAsiento, EntryNumber(journal.Value(document)));
    lines.SetText(extra::kConcepto, TrimmedTabulonText(journal.Value(concept_column)));
    lines.SetText(extra::kDebeHaber, debit ? "1" : "2");
    // Credits are stored negated, like in the Golden++ journal.
    lines.SetDouble(extra::kImporte, debit ? amount : -amount);
    lines.Insert();
  }
  tally.Read(journal.name(), progress.read());
  company.EndFill(fill, lines);
}

namespace {

struct VatLine {
  double base = 0;
  double rate = 0;
  double surcharge = 0;
  double vat = 0;
  double surcharge_amount = 0;
};

// The lines of every invoice, by the text of their first column, in table order.
std::unordered_map<std::string, std::vector<VatLine>> ReadVatLines(CompanyTally& tally,
                                                                   AccessTable lines) {
  // Every line table row is read once here, before any invoice. Its count goes into the tally
  // under the table's own name.
  std::unordered_map<std::string, std::vector<VatLine>> by_invoice;
  const std::size_t base = RequiredColumn(lines, "Base");
  const std::size_t rate = RequiredColumn(lines, "iva");
  const std::size_t surcharge = RequiredColumn(lines, "RE");
  const std::size_t vat = RequiredColumn(lines, "Cuota IVA");
  const std::size_t surcharge_amount = RequiredColumn(lines, "Cuota RE");
  std::int64_t read = 0;
  while (lines.Next()) {
    ++read;
    // operator[] creates the invoice's list on its first line. Later lines are appended in table
    // order.
    by_invoice[lines.Value(0).Text()].push_back(
        {lines.Value(base).Number(), lines.Value(rate).Number(), lines.Value(surcharge).Number(),
         lines.Value(vat).Number(), lines.Value(surcharge_amount).Number()});
  }
  tally.Read(lines.name(), read);
  return by_invoice;
}

}  // namespace

void ConvertLibroFacturas(CompanyBuild& company, const AccessDatabase& database, bool igic) {
  StoreContext& ctx = company.context();
  // Both tables are checked before either is opened. If one is missing, IVA01 is never filled and
  // the pass only warns.
  for (const char* table : {"Libro Facturas", "Lineas Libro Facturas"}) {
    if (!HasTable(database, table)) {
      ctx.report.Warn(database.path().string() + ": no tiene la tabla " + table +
                      " (libro de IVA)");
      return;
    }
  }
  AccessTable invoices = database.OpenTable("Libro Facturas");
  RowProgress progress(ctx.port, "IVA", Rows(invoices));
  // Read from the program folder. It maps each line's rate pair to the VAT type code.
  const VatRateTable vat_types = VatRateTable::Read(ctx.program_folder);
  auto by_invoice = ReadVatLines(company.tally(), database.OpenTable("Lineas Libro Facturas"));
  TableFill& fill = company.FillThroughIndex(kIva01);
  RecordBuilder iva(ctx, fill.slot());
  const std::size_t account = RequiredColumn(invoices, "CUENTA");
  const std::size_t name = RequiredColumn(invoices, "titulo");
  const std::size_t tax_number = RequiredColumn(invoices, "CIF");
  const std::size_t number = RequiredColumn(invoices, "factura");
  const std::size_t posted = RequiredColumn(invoices, "fecha contabilizacion");
  const std::size_t dated = RequiredColumn(invoices, "Fecha Factura");
  const std::size_t document = RequiredColumn(invoices, "DOCUMENTO");
  const std::size_t kind = RequiredColumn(invoices, "tipo factura");
  // With `igic` only the book letters change; numbering and records stay the same.
  const char* const received_book = igic ? "T" : "S";
  const char* const issued_book = igic ? "C" : "R";
  std::int64_t received_count = 0;
  std::int64_t issued_count = 0;
  std::unordered_set<std::string> matched;
  while (invoices.Next()) {
    progress.Row();
    // A Null field is written blank: nothing of the previous invoice stays.
    iva.Clear();
    iva.SetText(iva01::kCuenta, TabulonText(invoices.Value(account)));
    iva.SetText(iva01::kNombre, TabulonText(invoices.Value(name)));
    iva.SetText(iva01::kCif, TabulonText(invoices.Value(tax_number)));
    iva.SetText(iva01::kFactura, TabulonText(invoices.Value(number)));
    const std::string invoice_date =
        StoredDateOf(DayOf(invoices.Value(dated), ctx.profile.date_pivot));
    const std::string posting_date =
        StoredDateOf(DayOf(invoices.Value(posted), ctx.profile.date_pivot));
    iva.SetText(iva01::kFecha, invoice_date);
    // When the posting date gives an empty text, the second date repeats the invoice date.
    iva.SetText(iva01::kFecha2, posting_date.empty() ? invoice_date : posting_date);
    iva.SetText(iva01::kAsiento, EntryNumber(invoices.Value(document)));
    const bool received = TrimmedTabulonText(invoices.Value(kind)) == "R";
    iva.SetText(iva01::kLibro, received ? received_book : issued_book);
    // The number is taken before the lines are looked up. An invoice without lines still uses one,
    // and no record shows it.
    iva.SetText(iva01::kRegistro, ZeroPadded(received ? ++received_count : ++issued_count, 10));
    // The invoice's DOCUMENTO text is matched against the lines' first column.
    const std::string key = invoices.Value(document).Text();
    const auto found = by_invoice.find(key);
    if (found == by_invoice.end()) continue;
    // Remembered so the lines of invoices never met can be counted at the end.
    matched.insert(key);
    // One record per line. The invoice fields set above stay the same across the lines of one
    // invoice.
    for (const VatLine& line : found->second) {
      iva.SetDouble(iva01::kBase, line.base);
      iva.SetSingle(iva01::kPorcIva, static_cast<float>(line.rate));
      iva.SetSingle(iva01::kPorcRe, static_cast<float>(line.surcharge));
      iva.SetDouble(iva01::kCuotaIva, line.vat);
      iva.SetDouble(iva01::kCuotaRe, line.surcharge_amount);
      // The surcharge quota is not part of the total: base 100 with VAT 21 and surcharge 5.2 gives
      // 121.
      iva.SetDouble(iva01::kTotal, line.base + line.vat);
      iva.SetText(iva01::kTipoIva, vat_types.FindByRates(line.rate, line.surcharge));
      iva.Insert();
    }
  }
  company.tally().Read(invoices.name(), progress.read());
  // Counts lines, not invoices: a key never matched adds every line it holds.
  std::int64_t unmatched = 0;
  for (const auto& [key, lines] : by_invoice) {
    if (!matched.contains(key)) unmatched += static_cast<std::int64_t>(lines.size());
  }
  if (unmatched > 0) ctx.report.Skip("líneas de factura sin su factura", unmatched);
  company.EndFill(fill, iva);
}

}  // namespace xfer::golden_win
