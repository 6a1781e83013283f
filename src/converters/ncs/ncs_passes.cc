/*
 * Converts the NCS files AHDC1 (chart), AHDC5 (journal) and AHDC6 (standard texts) into PLANC,
 * EXTRA and IVA01 of company N, and of N+1 when years.second is set. Each pass opens the table in
 * both companies through FillBoth and streams the source in byte-budgeted blocks through Transfer.
 * Inside Transfer, a routing rule writes each record to outputs[0] for N or outputs[1] for N+1;
 * afterwards every table is closed and indexed. DoPlanContable returns the titles that
 * DoRegistroIva uses for party names, and both DoDiario and DoRegistroIva read AHDC5 from the
 * start. HasSecondYearLines scans the journal for any converted line dated in the second year.
 */
#include "converters/ncs/ncs_passes.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "converters/ncs/ncs_records.h"
#include "frame/source_values.h"
#include "frame/table_transfer.h"
#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer::ncs {

namespace {

// Bytes of one block: the chart's pass, the journal's passes.
constexpr std::size_t kChartBudget = 63000;
// The journal's budget is smaller than the chart's, so each journal block holds fewer bytes.
constexpr std::size_t kJournalBudget = 32000;

// The slots of company N's and N+1's table in a pass that fills both.
constexpr int kFirstSlot = 2;
// Every field position in a pass is taken from kFirstSlot's layout and used for rows of both
// slots.
constexpr int kSecondSlot = 3;

// Empties and opens `table` of both companies (N+1's first, so N is the current company after):
// the fills in the order of the outputs of a routing rule, N's first.
std::vector<TableFill*> FillBoth(NcsYears& years, std::string_view table) {
  TableFill* second = years.second ? &years.second->Fill(table, kSecondSlot) : nullptr;
  std::vector<TableFill*> fills{&years.first.Fill(table, kFirstSlot)};
  if (second) fills.push_back(second);
  return fills;
}

// Runs the block transfer over `stem`'s records into `fills`, showing the file and its records.
void Transfer(NcsYears& years, const NcsFiles& files, std::string_view stem, std::size_t length,
              std::size_t budget, const std::vector<TableFill*>& fills, const RoutingRule& rule,
              const RoutingEnd& end = {}) {
  StoreContext& ctx = years.first.context();
  SourceFile source(files.File(stem));
  SourcePass pass(ctx.port, source, {.record_length = length}, budget);
  ctx.port.SetStatusRow(StatusRow::kFile, files.Name(stem));
  ctx.port.SetStatusRow(StatusRow::kRecords, std::to_string(pass.total()));
  // Begin gets no message text; the file name and record count are shown in the status rows above.
  pass.Begin("");
  TransferInto(years.first, pass, fills, rule, end);
  ctx.port.SetStatusRow(StatusRow::kRecords, "");
  ctx.port.SetStatus("Indexando");
  // All tables are closed right after the transfer, under the "Indexando" status.
  years.first.CloseAll();
}

// A journal line as both the journal and the VAT register read it.
struct Line {
  double amount = 0;
  DayAndCode code;
  DayOfYear day;
};

Line DecodeLine(const JournalRecord& record) {
  Line line;
  line.amount = DecodificaImporte(record.amount);
  // A zero amount returns with the code and day at their defaults; each caller treats such a line
  // as empty and does nothing with it.
  if (line.amount == 0) return line;
  line.code = DecodificaFecha(record.date);
  line.day = DayOfIndex(line.code.day_index);
  return line;
}

// The stored date of a line in its year.
std::string StoredDay(const DayOfYear& day, const NcsYears& years, std::string_view pivot) {
  const std::string& year = day.second_year ? years.second_year : years.first_year;
  // For example, day 5, month 3 and year "96" give "050396", which is made a stored date by the
  // profile's pivot.
  return StoredFromDayFirst(ZeroPadded(day.day, 2) + ZeroPadded(day.month, 2) + year, pivot);
}

// The concept of a line: the standard text, a blank and the line's own text, the standard text
// cut so that the whole fits in `width` less one.
std::string Concept(std::string_view standard, std::string_view own, std::size_t width) {
  own = TrimBlanks(own);
  if (standard.empty()) return std::string(own);
  // For example, width 30 and own text "FRA 12" (6 characters) give room 29 − 6 − 1 = 22: at most
  // 22 characters of the standard text, a blank and "FRA 12". When the own text leaves no room,
  // the result is a blank followed by the own text.
  const std::size_t room = width - 1 > own.size() + 1 ? width - 1 - own.size() - 1 : 0;
  return std::string(standard.substr(0, room)) + " " + std::string(own);
}

// One invoice of the VAT register: the lines of one entry key, gathered until the key changes.
struct Invoice {
  // The first six characters of the journal record's key; a change of key starts a new invoice.
  std::string key;
  bool sales = true;
  // Taken from the first line of the invoice; the invoice goes to N+1's output only when that
  // company exists.
  bool second_year = false;
  std::string party;  // the customer's or supplier's account
  struct VatLine {
    std::string account;
    double amount = 0;
    std::string date;
    std::string document;
    std::string number;
  };
  std::vector<VatLine> vat;
  // Kept in line order; at write time, base k and total k are paired with VAT line k by index.
  std::vector<double> bases;
  std::vector<double> totals;  // the customer's or supplier's amounts

  // Classifies a line of `account` and `amount` by its code's rules and the account's prefix.
  void Add(bool sales_rules, const std::string& account, double amount, VatLine line) {
    const std::string_view prefix = std::string_view(account).substr(0, 3);
    // Sales rules: a 477 line is VAT, with its amount negated; a 430 line is the customer and its
    // total; a 700 line is a base, negated. Purchase rules: a 472 line is VAT; a 400 or 410 line
    // is the supplier, with its total negated; a 600 line is a base. Lines with any other prefix
    // are ignored.
    if (prefix == (sales_rules ? "477" : "472")) {
      line.account = account;
      line.amount = sales_rules ? -amount : amount;
      vat.push_back(std::move(line));
    } else if (sales_rules ? prefix == "430" : prefix == "400" || prefix == "410") {
      party = account;
      totals.push_back(sales_rules ? amount : -amount);
    } else if (prefix == (sales_rules ? "700" : "600")) {
      bases.push_back(sales_rules ? -amount : amount);
    }
  }

  // An invoice is written only when it has a nonzero first base and at least one VAT line.
  bool Writable() const { return !bases.empty() && bases.front() != 0 && !vat.empty(); }
};

}  // namespace

std::filesystem::path NcsFiles::File(std::string_view stem) const {
  return JoinPath(folder, Name(stem));
}

std::string NcsFiles::Name(std::string_view stem) const {
  return std::string(stem) + "." + extension;
}

bool HasSecondYearLines(const NcsFiles& files) {
  SourceFile source(files.File("AHDC5"));
  bool found = false;
  std::vector<std::string_view> records;
  FixedRecords journal(source, {.record_length = kJournalLength});
  // The scan stops at the first converted line (nonzero amount, code other than kNotConverted)
  // that falls in the second year; break leaves the block and the found flag ends the loop.
  while (!found && journal.NextBlock(kJournalBudget, records) > 0) {
    for (const std::string_view record : records) {
      const Line line = DecodeLine(ParseJournal(record));
      if (line.amount != 0 && line.code.code != kNotConverted && line.day.second_year) {
        found = true;
        break;
      }
    }
  }
  return found;
}

std::map<std::string, std::string> DoPlanContable(NcsYears& years, const NcsFiles& files) {
  StoreContext& ctx = years.first.context();
  ctx.port.SetStatusRow(StatusRow::kCompany, years.first.code());
  // Both companies get the same chart: each account is written to every output.
  const std::vector<TableFill*> fills = FillBoth(years, kPlanc);
  const TableSlot& planc = Slot(ctx, kFirstSlot);
  const TableField cuenta = planc.Field(planc::kCuenta);
  const TableField titulo = planc.Field(planc::kTitulo);
  const TableField nivel = planc.Field(planc::kNivel);
  std::map<std::string, std::string> titles;
  std::int64_t skipped = 0;
  Transfer(years, files, "AHDC1", kChartLength, kChartBudget, fills,
           [&](std::string_view record, std::vector<BlockOutput>& outputs) {
             const ChartRecord account = ParseChart(record);
             std::string code(account.account);
             const std::size_t dot = code.find('.');
             // The first dot of the account becomes "0": "430.1" becomes "43001".
             if (dot != std::string::npos) code[dot] = '0';
             const std::string_view trimmed = TrimBlanks(code);
             if (!IsChartCode(trimmed)) {
               // Blank codes are dropped silently; only non-blank codes that fail IsChartCode are
               // counted as skipped.
               if (!trimmed.empty()) ++skipped;
               return;
             }
             const std::string title = DosToWindowsText(account.title);
             for (BlockOutput& out : outputs) {
               char* row = out.NewRecord();
               PutField(row, cuenta, trimmed);
               PutField(row, titulo, title);
               // Every account is written with level "0".
               PutField(row, nivel, "0");
             }
             // emplace keeps the first title when a code repeats.
             titles.emplace(std::string(trimmed), title);
           });
  if (skipped > 0) ctx.report.Skip("cuenta del plan sin código numérico", skipped);
  // The read count is the file size divided by the record length, not the records actually
  // written.
  years.first.tally().Read(
      files.Name("AHDC1"),
      static_cast<std::int64_t>(SourceFile(files.File("AHDC1")).size() / kChartLength));
  return titles;
}

void DoDiario(NcsYears& years, const NcsFiles& files) {
  StoreContext& ctx = years.first.context();
  // The standard texts from AHDC6 are indexed by a journal line's code.
  const StandardTexts standard = ParseStandardTexts(SourceFile(files.File("AHDC6")).ReadAll());
  const std::vector<TableFill*> fills = FillBoth(years, kExtra);
  const TableSlot& extra = Slot(ctx, kFirstSlot);
  const TableField fecha = extra.Logical(extra::kFecha);
  const TableField cuenta = extra.Logical(extra::kCuenta);
  const TableField asiento = extra.Logical(extra::kAsiento);
  const TableField concepto = extra.Logical(extra::kConcepto);
  const TableField debe_haber = extra.Logical(extra::kDebeHaber);
  const TableField importe = extra.Logical(extra::kImporte);
  const TableField tipo = extra.Logical(extra::kTipoApunte);
  const auto concept_width = static_cast<std::size_t>(concepto.stored_width);
  const std::string& pivot = ctx.profile.date_pivot;
  std::int64_t read = 0;
  Transfer(years, files, "AHDC5", kJournalLength, kJournalBudget, fills,
           [&](std::string_view record, std::vector<BlockOutput>& outputs) {
             ++read;
             const JournalRecord source = ParseJournal(record);
             const Line line = DecodeLine(source);
             if (line.amount == 0) return;
             // A second-year line goes to N+1 only when that company's output exists; otherwise it
             // is written into N.
             const bool second = line.day.second_year && outputs.size() > 1;
             CompanyTally& tally = (second ? *years.second : years.first).tally();
             // Opening lines count in period 0; all other lines count in their month.
             const int period = line.code.code == kOpeningCode ? 0 : line.day.month;
             const Cents cents = ToCents(std::fabs(line.amount));
             // A negative amount counts as credit only, and a positive one as debit only; for
             // example, −125.50 gives 12550 cents of credit.
             const Cents debit = line.amount > 0 ? cents : 0;
             const Cents credit = line.amount < 0 ? cents : 0;
             tally.SourceLine(period, debit, credit);
             // Lines with code kNotConverted are tallied as source lines and then recorded as
             // skipped, so the tally still balances.
             if (line.code.code == kNotConverted) {
               tally.SkipLine(ctx.report, "apunte con código 99", period, debit, credit);
               return;
             }
             const int code = line.code.code;
             // Only codes 1 through kNotConverted − 1 take a standard text; the others add none.
             const std::string_view text =
                 code >= 1 && code < kNotConverted ? std::string_view(standard[code]) : "";
             char* row = outputs[second ? 1 : 0].NewRecord();
             PutField(row, fecha, StoredDay(line.day, years, pivot));
             PutField(row, cuenta, DecodificaCuenta(source.account));
             PutField(row, asiento, "000000");
             PutField(row, concepto, DosToWindowsText(Concept(text, source.text, concept_width)));
             PutField(row, debe_haber, line.amount > 0 ? "1" : "2");
             PutNumber(row, importe, line.amount);
             // Opening lines get type "A"; all others get type "1".
             PutField(row, tipo, code == kOpeningCode ? "A" : "1");
           });
  // Every record read is counted here, including zero-amount and skipped ones.
  years.first.tally().Read(files.Name("AHDC5"), read);
}

void DoRegistroIva(NcsYears& years, const NcsFiles& files,
                   const std::map<std::string, std::string>& titles) {
  StoreContext& ctx = years.first.context();
  const std::vector<TableFill*> fills = FillBoth(years, kIva01);
  const TableSlot& iva = Slot(ctx, kFirstSlot);
  const auto field = [&](int logical) { return iva.Logical(logical); };
  const TableField cuenta = field(iva01::kCuenta), nombre = field(iva01::kNombre),
                   factura = field(iva01::kFactura), base = field(iva01::kBase),
                   tipo_iva = field(iva01::kTipoIva), asiento = field(iva01::kAsiento),
                   cuenta_iva = field(iva01::kCuentaIva), libro = field(iva01::kLibro),
                   fecha = field(iva01::kFecha), registro = field(iva01::kRegistro),
                   porc_iva = field(iva01::kPorcIva), porc_re = field(iva01::kPorcRe),
                   total = field(iva01::kTotal), codigo = field(iva01::kCodigo),
                   cuota_iva = field(iva01::kCuotaIva), cuota_re = field(iva01::kCuotaRe),
                   fecha2 = field(iva01::kFecha2);
  const std::string& pivot = ctx.profile.date_pivot;
  Invoice pending;
  bool started = false;
  // Writes the pending invoice, one IVA01 row per VAT line, provided an invoice has started and is
  // writable.
  const auto write = [&](std::vector<BlockOutput>& outputs) {
    if (!started || !pending.Writable()) return;
    // With a single VAT line and several bases, the bases are summed into the first; for example,
    // bases 100 and 50 give a base of 150.
    if (pending.vat.size() == 1 && pending.bases.size() > 1) {
      for (std::size_t b = 1; b < pending.bases.size(); ++b) pending.bases[0] += pending.bases[b];
    }
    const auto title = titles.find(pending.party);
    const std::string name = title == titles.end() ? "" : title->second;
    // The invoice's document, date and register number come from its last line.
    const Invoice::VatLine& last = pending.vat.back();
    BlockOutput& out = outputs[pending.second_year && outputs.size() > 1 ? 1 : 0];
    for (std::size_t k = 0; k < pending.vat.size(); ++k) {
      const double line_base = k < pending.bases.size() ? pending.bases[k] : 0;
      const double amount = pending.vat[k].amount;
      // The rate is rounded from the amount over the base; for example, amount 21 on base 100
      // gives 21, and a zero base gives 0.
      const int rate =
          line_base == 0 ? 0 : static_cast<int>(std::floor(amount * 100 / line_base + 0.5));
      char* row = out.NewRecord();
      PutField(row, cuenta, pending.party);
      PutField(row, nombre, name);
      PutField(row, factura, last.document);
      PutNumber(row, base, line_base);
      // The type field takes a negative rate as 0, while porc_iva below receives the rate
      // unchanged.
      PutField(row, tipo_iva, ZeroPadded(rate < 0 ? 0 : rate, 2));
      PutField(row, asiento, "000000");
      PutField(row, cuenta_iva, pending.vat[k].account);
      PutField(row, libro, pending.sales ? "R" : "S");
      PutField(row, fecha, last.date);
      // The register is "00000" followed by five characters of the key, starting at its second
      // character.
      PutField(row, registro, "00000" + last.number);
      PutNumber(row, porc_iva, rate);
      PutNumber(row, porc_re, 0);
      PutNumber(row, total, k < pending.totals.size() ? pending.totals[k] : 0);
      PutField(row, codigo, "00");
      PutNumber(row, cuota_iva, amount);
      PutNumber(row, cuota_re, 0);
      PutField(row, fecha2, last.date);
    }
  };
  Transfer(
      years, files, "AHDC5", kJournalLength, kJournalBudget, fills,
      [&](std::string_view record, std::vector<BlockOutput>& outputs) {
        const JournalRecord source = ParseJournal(record);
        const DayAndCode code = DecodificaFecha(source.date);
        // Only codes 1 to 4 belong to the VAT register: 1 and 2 follow the sales rules, and 3 and
        // 4 the purchase rules.
        if (code.code < 1 || code.code > 4) return;
        const bool sales = code.code <= 2;
        const DayOfYear day = DayOfIndex(code.day_index);
        const std::string key(source.key.substr(0, 6));
        // A new key first flushes the previous invoice. The new invoice takes its sales flag and
        // year from this, its first line.
        if (!started || key != pending.key) {
          write(outputs);
          pending = Invoice();
          pending.key = key;
          pending.sales = sales;
          pending.second_year = day.second_year;
          started = true;
        }
        Invoice::VatLine line;
        line.date = StoredDay(day, years, pivot);
        line.document = DocumentNumber(source.text);
        line.number = source.key.substr(1, 5);
        pending.Add(sales, DecodificaCuenta(source.account), DecodificaImporte(source.amount),
                    std::move(line));
      },
      write);
}

}  // namespace xfer::ncs
