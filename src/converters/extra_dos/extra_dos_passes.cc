/*
 * Fills the tables of one DOS company from its fixed-length source files. Each phase opens a table
 * through the CompanyBuild and streams its source in blocks through SourcePass. A rule writes at
 * most one target row per record, then the tally records how many were read and the tables are
 * closed while "Indexando" shows. The chart makes two passes over "maest": first gathering code
 * lengths for the header's levels, then writing accounts with their level. The VAT phase reaches
 * into "movim" by record number, and dates use the profile's pivot except asset dates.
 */
#include "converters/extra_dos/extra_dos_passes.h"

#include <string_view>

#include "converters/extra_dos/extra_dos_records.h"
#include "frame/chart_levels.h"
#include "frame/source_values.h"
#include "frame/table_transfer.h"
#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/header_record.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer::extra_dos {

namespace {

// Bytes of one block of each phase: the chart's length pass, its writing pass, the others.
constexpr std::size_t kLengthBudget = 20000;
constexpr std::size_t kChartBudget = 63000;
constexpr std::size_t kBudget = 32000;

// The balance period of a DDMMYY date: its month; -1 (no period) for a month that is not 1 to 12.
int MonthPeriod(std::string_view ddmmyy) {
  // Month "03" of "150398" gives 3. A month field starting with a blank, such as " 3", gives -1
  // whatever it reads as, as does "13". The date must hold at least three characters.
  const int month = static_cast<int>(FieldNumber(ddmmyy.substr(2, 2)));
  return month >= 1 && month <= 12 && ddmmyy[2] != ' ' ? month : -1;
}

// The six-digit entry number of a digit field.
std::string EntryNumber(std::string_view field) { return ZeroPadded(FieldNumber(field), 6); }

// Fills the table of `fill` with the records `rule` builds from the records of `stem`'s file,
// showing the phase and the record count; the tally counts the records read.
void Transfer(CompanyBuild& company, TableFill& fill, const ExtraDosFiles& files,
              std::string_view stem, SourceLayout layout, std::string_view phase,
              const RecordRule& rule) {
  StoreContext& ctx = company.context();
  SourceFile source(files.File(stem));
  SourcePass pass(ctx.port, source, layout, kBudget);
  ctx.port.SetStatusRow(StatusRow::kFile, phase);
  ctx.port.SetStatusRow(StatusRow::kRecords, std::to_string(pass.total()));
  // When Begin declines, no record is written, but the tally still records the file's total.
  if (pass.Begin("")) TransferInto(company, fill, pass, rule);
  company.tally().Read(SourceFileName(stem, files.number), pass.total());
  ctx.port.SetStatusRow(StatusRow::kRecords, "");
  ctx.port.SetStatus("Indexando");
  // The build's tables are closed after each phase so their indexes are built.
  company.CloseAll();
}

}  // namespace

// Joins the folder with the name SourceFileName gives for the stem and this company's number.
std::filesystem::path ExtraDosFiles::File(std::string_view stem) const {
  return JoinPath(folder, SourceFileName(stem, number));
}

void DoPlanContable(CompanyBuild& company, const ExtraDosFiles& files) {
  StoreContext& ctx = company.context();
  ctx.port.SetStatusRow(StatusRow::kFile, "PLAN CONTABLE");
  ctx.port.SetStatusRow(StatusRow::kCompany, company.code());
  TableFill& fill = company.Fill(kPlanc);
  SourceFile source(files.File("maest"));
  // Both passes skip the first record of maest.
  const SourceLayout layout{.record_length = kMaestLength, .skip_first_record = true};

  // The levels, from the codes the chart will hold.
  ChartLevels levels;
  // The first pass only counts chart codes, so the header's levels reflect exactly the accounts
  // the second pass writes.
  SourcePass lengths(ctx.port, source, layout, kLengthBudget);
  lengths.Run({[&](std::string_view record) {
    const std::string_view code = TrimBlanks(ParseMaest(record).account);
    if (IsChartCode(code)) levels.Count(static_cast<int>(code.size()));
  }});
  // With no chart code at all, the header's level fields are left as they were.
  if (levels.longest() > 0) {
    company.UpdateHeader([&](HeaderRecord& header) {
      header.SetText(HeaderField::kLevelLengths, levels.GroupLengths());
      header.SetText(HeaderField::kAccountLength, std::to_string(levels.longest()));
    });
  }

  const TableSlot& planc = Slot(ctx, fill.slot());
  const TableField& cuenta = planc.Field(planc::kCuenta);
  const TableField& titulo = planc.Field(planc::kTitulo);
  const TableField& nivel = planc.Field(planc::kNivel);
  std::int64_t skipped = 0;
  SourcePass pass(ctx.port, source, layout, kChartBudget);
  if (pass.Begin("")) {
    TransferInto(company, fill, pass, [&](std::string_view record, BlockOutput& out) {
      const MaestRecord account = ParseMaest(record);
      const std::string_view code = TrimBlanks(account.account);
      // Codes that are not chart codes are dropped, and only non-empty ones are counted as
      // skipped, so blank records pass silently.
      if (!IsChartCode(code)) {
        if (!code.empty()) ++skipped;
        return;
      }
      char* row = out.NewRecord();
      PutField(row, cuenta, code);
      PutField(row, titulo, DosToWindowsText(account.title));
      // The level comes from the code's length, set against the lengths counted in the first pass.
      PutField(row, nivel, levels.LevelText(static_cast<int>(code.size())));
    });
  }
  if (skipped > 0) ctx.report.Skip("cuenta del plan sin código numérico", skipped);
  // The tally gets the second pass's total, which counts skipped records too.
  company.tally().Read(SourceFileName("maest", files.number), pass.total());
  ctx.port.SetStatus("Indexando");
  company.CloseAll();
}

void DoDiario(CompanyBuild& company, const ExtraDosFiles& files) {
  StoreContext& ctx = company.context();
  TableFill& fill = company.Fill(kExtra);
  const TableSlot& extra = Slot(ctx, fill.slot());
  const TableField fecha = extra.Logical(extra::kFecha);
  const TableField cuenta = extra.Logical(extra::kCuenta);
  const TableField asiento = extra.Logical(extra::kAsiento);
  const TableField concepto = extra.Logical(extra::kConcepto);
  const TableField debe_haber = extra.Logical(extra::kDebeHaber);
  const TableField importe = extra.Logical(extra::kImporte);
  const TableField marca = extra.Logical(extra::kMarca);
  const TableField tipo = extra.Logical(extra::kTipoApunte);
  CompanyTally& tally = company.tally();
  const std::string& pivot = ctx.profile.date_pivot;
  // Every line's account length is counted, including lines later dropped for a zero amount or a
  // missing mark.
  ChartLevels lengths;  // of the journal's accounts
  std::string concept_text;
  Transfer(company, fill, files, "movim", {.record_length = kMovimLength}, "DIARIO",
           [&](std::string_view record, BlockOutput& out) {
             const MovimRecord line = ParseMovim(record);
             const std::string_view account = TrimBlanks(line.account);
             lengths.Count(static_cast<int>(account.size()));
             // Zero-amount lines are neither written nor tallied.
             if (line.amount == 0) return;
             const int period = MonthPeriod(line.date);
             const Cents cents = ToCents(line.amount);
             // Mark 'D' is debit and 'H' credit. Any other mark is tallied as a source line with
             // its amount on the debit side and then as skipped, so the balances still account for
             // it.
             const bool debit = line.mark == 'D';
             if (!debit && line.mark != 'H') {
               tally.SourceLine(period, cents, 0);
               tally.SkipLine(ctx.report, "apunte sin marca D ni H", period, cents, 0);
               return;
             }
             tally.SourceLine(period, debit ? cents : 0, debit ? 0 : cents);
             char* row = out.NewRecord();
             PutField(row, fecha, StoredFromDayFirst(line.date, pivot));
             PutField(row, cuenta, account);
             PutField(row, asiento, EntryNumber(line.entry));
             concept_text = DosToWindowsText(TrimBlanks(line.text));
             PutField(row, concepto, concept_text);
             // Debe_haber is "1" for debit and "2" for credit, and a credit amount is stored
             // negated: a credit of 12.50 is written as -12.50.
             PutField(row, debe_haber, debit ? "1" : "2");
             PutNumber(row, importe, debit ? line.amount : -line.amount);
             PutField(row, marca, "0");
             PutField(row, tipo, "1");
           });
  if (lengths.longest() > 0) {
    company.UpdateHeader([&](HeaderRecord& header) {
      // Lengths() joins the distinct lengths in increasing order: accounts of 6 and 8 give "68",
      // and more than four distinct lengths keep only the first four. This replaces whatever
      // account length the header held.
      header.SetText(HeaderField::kAccountLength, lengths.Lengths().substr(0, 4));
    });
  }
}

void DoRegistroIva(CompanyBuild& company, const ExtraDosFiles& files) {
  StoreContext& ctx = company.context();
  TableFill& fill = company.Fill(kIva01);
  const TableSlot& iva = Slot(ctx, fill.slot());
  const auto field = [&](int logical) { return iva.Logical(logical); };
  const TableField cuenta = field(iva01::kCuenta), nombre = field(iva01::kNombre),
                   cif = field(iva01::kCif), factura = field(iva01::kFactura),
                   base = field(iva01::kBase), asiento = field(iva01::kAsiento),
                   libro = field(iva01::kLibro), fecha = field(iva01::kFecha),
                   registro = field(iva01::kRegistro), porc_iva = field(iva01::kPorcIva),
                   porc_re = field(iva01::kPorcRe), total = field(iva01::kTotal),
                   codigo = field(iva01::kCodigo), cuota_iva = field(iva01::kCuotaIva),
                   cuota_re = field(iva01::kCuotaRe), marca = field(iva01::kMarca),
                   fecha2 = field(iva01::kFecha2);
  // Each VAT record names the journal record of its entry: read from the source journal, so the
  // link holds whether that record was converted or not.
  SourceFile journal(files.File("movim"));
  // The count rounds down, so a partial record at the end of movim is never linked.
  const std::int64_t journal_records = static_cast<std::int64_t>(journal.size() / kMovimLength);
  std::string linked;
  std::int64_t unlinked = 0;
  const std::string& pivot = ctx.profile.date_pivot;
  Transfer(company, fill, files, "REIVA", {.record_length = kReivaLength}, "IVA",
           [&](std::string_view record, BlockOutput& out) {
             const ReivaRecord vat = ParseReiva(record);
             char* row = out.NewRecord();
             // Journal_record is one-based: record 1 is read from byte 0 and record 3 from byte 2
             // × kMovimLength. Out of range, cuenta and asiento are left unwritten and the record
             // counts as unlinked.
             if (vat.journal_record >= 1 && vat.journal_record <= journal_records) {
               // Linked serves as the read buffer for every lookup.
               journal.Read(static_cast<std::uint64_t>(vat.journal_record - 1) * kMovimLength,
                            kMovimLength, linked);
               const MovimRecord line = ParseMovim(linked);
               PutField(row, cuenta, TrimBlanks(line.account));
               PutField(row, asiento, EntryNumber(line.entry));
             } else {
               ++unlinked;
             }
             PutField(row, nombre, DosToWindowsText(vat.name));
             PutField(row, cif, vat.tax_number);
             PutField(row, factura, vat.invoice);
             PutNumber(row, base, vat.base);
             PutField(row, libro, "S");
             const std::string first_date = StoredFromDayFirst(vat.date, pivot);
             // The main date is the second date when that is not blank, otherwise the first;
             // fecha2 always holds the first date.
             PutField(row, fecha,
                      TrimBlanks(vat.second_date).empty()
                          ? first_date
                          : StoredFromDayFirst(vat.second_date, pivot));
             // The register number is zero-padded to ten digits: "42" becomes "0000000042".
             PutField(row, registro, ZeroPadded(FieldNumber(vat.register_number), 10));
             PutNumber(row, porc_iva, vat.rate);
             // The RE rate and quota are zero, and book "S" and code "00" are fixed for every
             // record.
             PutNumber(row, porc_re, 0);
             PutNumber(row, total, vat.total);
             PutField(row, codigo, "00");
             PutNumber(row, cuota_iva, vat.vat);
             PutNumber(row, cuota_re, 0);
             PutField(row, marca, "0");
             PutField(row, fecha2, first_date);
           });
  if (unlinked > 0) {
    ctx.report.Note("registros de IVA sin apunte del diario (cuenta y asiento en blanco): " +
                    std::to_string(unlinked));
  }
}

void DoAmort(CompanyBuild& company, const ExtraDosFiles& files) {
  StoreContext& ctx = company.context();
  TableFill& fill = company.Fill(kInmov);
  const TableSlot& inmov = Slot(ctx, fill.slot());
  const auto field = [&](int logical) { return inmov.Logical(logical); };
  const TableField codigo = field(inmov::kCodigo), descripcion = field(inmov::kDescripcion),
                   cuenta_amort = field(inmov::kCuentaAmort),
                   cuenta_gasto = field(inmov::kCuentaGasto),
                   coeficiente = field(inmov::kCoeficiente), metodo = field(inmov::kMetodo),
                   valor = field(inmov::kValor), fecha1 = field(inmov::kFecha1),
                   fecha2 = field(inmov::kFecha2);
  ctx.port.SetStatus("Inmovilizado");
  Transfer(company, fill, files, "AMORT", {.record_length = kAmortLength}, "AMORTIZACIONES",
           [&](std::string_view record, BlockOutput& out) {
             const AmortRecord asset = ParseAmort(record);
             // Empty asset records are skipped without being counted.
             if (asset.empty) return;
             char* row = out.NewRecord();
             PutField(row, codigo, asset.code);
             PutField(row, descripcion, DosToWindowsText(asset.description));
             PutField(row, cuenta_amort, asset.amortisation_account);
             PutField(row, cuenta_gasto, asset.expense_account);
             // The rate is narrowed to float for the coefficient field.
             PutNumber(row, coeficiente, static_cast<float>(asset.rate));
             PutField(row, metodo, "1");
             PutNumber(row, valor, asset.value);
             // Asset dates use an empty pivot rather than the profile's, and the same date goes to
             // both date fields.
             const std::string date = StoredFromDayFirst(asset.date, "");
             PutField(row, fecha1, date);
             PutField(row, fecha2, date);
           });
}

}  // namespace xfer::extra_dos
