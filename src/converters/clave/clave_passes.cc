/*
 * Fills PLANC, DATOS, EXTRA and IVA01 of one Tabulon company from the Clave tables that
 * ClaveTables opens with the company's code as file suffix. ConvertChart reads fccue twice, first
 * only counting code lengths into ChartLevels and then laying PLANC records with a level taken
 * from those lengths. ConvertTaxNumbers reads fccue once more into DATOS, ConvertJournal turns
 * fcmov into EXTRA lines and feeds every line into the company tally, and ConvertVat pairs each
 * FCIVA record with the FCIVB record of the same number through RecordsInStep. Each pass reopens
 * its target table, clears the slot's values, writes through ScanDbfInto or TransferInto and ends
 * with CloseAll; ConvertChart and ConvertJournal also record what they find in the shared
 * DbfFindings.
 */
#include "converters/clave/clave_passes.h"

#include <cstdint>
#include <string>

#include "converters/clave/clave_values.h"
#include "frame/chart_levels.h"
#include "frame/dbf_pass.h"
#include "frame/source_values.h"
#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/company_tally.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer::clave {

namespace {

// Table + suffix + ".DBF" in `folder`; a suffix that would lead out of the folder names no table.
DbfTable Open(const std::filesystem::path& folder, std::string_view table,
              std::string_view suffix) {
  // The suffix is the Clave company code, so a slash or backslash in it could climb out of
  // `folder`; such a suffix opens an empty path instead of a file.
  if (suffix.find_first_of("/\\") != std::string_view::npos) return DbfTable({});
  return DbfTable(JoinPath(folder, std::string(table) + std::string(suffix) + ".DBF"));
}

// Field 1 of fccue, the account code.
constexpr int kCode = 1;
// Fields 2 and 3 of fccue, taken by position like kCode: the account title and the tax number.
constexpr int kTitle = 2;
constexpr int kTaxNumber = 3;

}  // namespace

// All four tables get the same suffix, so "fccue" with suffix "5" opens fccue5.DBF beside
// FCIVA5.DBF in the same folder.
ClaveTables::ClaveTables(const std::filesystem::path& folder, std::string_view suffix)
    : fccue(Open(folder, "fccue", suffix)),
      fcmov(Open(folder, "fcmov", suffix)),
      fciva(Open(folder, "FCIVA", suffix)),
      fcivb(Open(folder, "FCIVB", suffix)) {}

// The chart is read twice because ChartLevels must have counted every convertible code before
// LevelText can place any single one; the first SourcePass only measures and writes nothing.
std::string ConvertChart(CompanyBuild& company, ClaveTables& tables, DbfFindings& findings) {
  StoreContext& ctx = company.context();
  DbfTable& source = tables.fccue;
  ShowPassStatus(ctx, "fccue", source.record_count());
  TallyRead(company, source);
  // The lengths of the codes the chart pass converts.
  ctx.port.SetStatus("Analizando Plan");
  ChartLevels levels;
  SourcePass analysis(ctx.port, source.source(), source.layout(), kDbfTableBudget,
                      GaugeTotal(source));
  analysis.Run({[&](std::string_view record) {
    const std::string_view code = source.FieldText(record, kCode);
    // Only codes that pass ConvertibleCode are counted, so records the PLANC pass skips never
    // shape the level lengths.
    if (ConvertibleCode(code)) levels.Count(CodeLength(code));
  }});
  // A chart with no convertible code leaves findings.subaccount_length as it was.
  if (levels.longest() > 0) findings.subaccount_length = levels.longest();

  TableFill& fill = company.Reopen(kPlanc);
  TableSlot& planc = Slot(ctx, fill.slot());
  // Values are cleared before the scan, so any PLANC field not set below keeps its cleared value
  // on every record.
  planc.ClearValues();
  ScanDbfInto(company, source,
              {{fill, [&](std::string_view record, BlockOutput& out) {
                  const std::string_view code = source.FieldText(record, kCode);
                  if (!ConvertibleCode(code)) {
                    // The skipped record is counted in the report under this reason and writes no
                    // PLANC record.
                    ctx.report.Skip("cuentas cuyo código no empieza por una cifra");
                    return;
                  }
                  const std::string level = levels.LevelText(CodeLength(code));
                  planc.Set(planc::kCuenta, code);
                  planc.Set(planc::kTitulo, source.FieldText(record, kTitle));
                  // Codes longer than any counted length are subaccounts too.
                  planc.Set(planc::kNivel, level.empty() ? "0" : level);
                  planc.LayRecord(out.NewRecord());
                }}});
  // Closes what this pass opened, as every pass here does before the next one reopens its own
  // table.
  company.CloseAll();
  // The group level lengths are returned rather than put into findings; the run hands them to
  // FinishDbfCompany.
  return levels.GroupLengths();
}

// Third read of fccue: a record goes to DATOS only when its tax number is not blank after trimming
// and its code is convertible.
void ConvertTaxNumbers(CompanyBuild& company, ClaveTables& tables) {
  StoreContext& ctx = company.context();
  DbfTable& source = tables.fccue;
  ShowPassStatus(ctx, "fccue", source.record_count());
  TableFill& fill = company.Reopen(kDatos);
  TableSlot& datos = Slot(ctx, fill.slot());
  datos.ClearValues();
  ScanDbfInto(company, source,
              {{fill, [&](std::string_view record, BlockOutput& out) {
                  const std::string_view code = source.FieldText(record, kCode);
                  const std::string_view tax_number = source.FieldText(record, kTaxNumber);
                  // A code that is no number is counted by the chart pass.
                  if (TrimBlanks(tax_number).empty() || !ConvertibleCode(code)) return;
                  datos.SetLogical(datos::kCuenta, code);
                  datos.SetLogical(datos::kNombre, source.FieldText(record, kTitle));
                  datos.SetLogical(datos::kCif, tax_number);
                  datos.LayRecord(out.NewRecord());
                }}});
  company.CloseAll();
}

// Unlike fccue, fcmov's fields are looked up by name prefix, so their position in the table does
// not matter.
void ConvertJournal(CompanyBuild& company, ClaveTables& tables, DbfFindings& findings) {
  StoreContext& ctx = company.context();
  CompanyTally& tally = company.tally();
  DbfTable& source = tables.fcmov;
  ShowPassStatus(ctx, "DIARIO", source.record_count());
  TallyRead(company, source);
  TableFill& fill = company.Reopen(kExtra);
  TableSlot& extra = Slot(ctx, fill.slot());
  extra.ClearValues();
  const int moviva = source.FindField("MOVIVA", DbfMatch::kPrefix);
  const int fecha = source.FindField("MOVFAPTE", DbfMatch::kPrefix);
  const int cuenta = source.FindField("MOVCUE", DbfMatch::kPrefix);
  const int debe = source.FindField("MOVIMPD", DbfMatch::kPrefix);
  const int haber = source.FindField("MOVIMPH", DbfMatch::kPrefix);
  const int desc = source.FindField("MOVDESC", DbfMatch::kPrefix);
  ScanDbfInto(
      company, source,
      {{fill, [&](std::string_view record, BlockOutput& out) {
          const std::string_view date = source.FieldText(record, fecha);
          // Overwritten on every record, so it ends holding characters 2 to 5 of the last record's
          // date; the min clamps keep substr from throwing on a date shorter than its start
          // position, giving a shorter or empty text instead.
          findings.last_year_month =
              std::string(date.substr(std::min<std::size_t>(2, date.size()), 4));
          // The month is taken from characters 4 and 5 of the same date text.
          const int period = MonthPeriod(date.substr(std::min<std::size_t>(4, date.size()), 2));
          const double debit = DbfNumber(source.FieldText(record, debe));
          const double credit = DbfNumber(source.FieldText(record, haber));
          // Every line read goes into the tally before the zero check, so lines that are skipped
          // are still counted as read.
          tally.SourceLine(period, ToCents(debit), ToCents(credit));
          if (debit == 0 && credit == 0) {
            // SkipLine records the skip against the same period with zero amounts, so the tally
            // can account for the line it has just counted.
            tally.SkipLine(ctx.report, "apuntes sin importe al debe ni al haber", period, 0, 0);
            return;
          }
          const std::string_view entry = source.FieldText(record, moviva);
          extra.SetLogical(extra::kFecha, StoredDateOf(date));
          extra.SetLogical(extra::kCuenta, source.FieldText(record, cuenta));
          // The entry number comes from MOVIVA from its fourth character on, read as a number and
          // written without decimals; the clamp gives an empty text for a shorter field.
          extra.SetLogical(extra::kAsiento, EntryNumber(PlainNumber(DbfNumber(entry.substr(
                                                std::min<std::size_t>(3, entry.size()))))));
          extra.SetLogical(extra::kConcepto, Clean(source.FieldText(record, desc)));
          extra.SetLogical(extra::kTipoApunte, "1");
          AddDebitAndCreditLines(extra, out, debit, credit);
        }}});
  company.CloseAll();
}

namespace {

// The records of a table read in step with another table's: record n on demand, read ahead in
// blocks of `block_records`. Memory: one block.
class RecordsInStep {
 public:
  RecordsInStep(DbfTable& table, std::size_t block_records)
      : table_(table), block_records_(block_records) {}

  // Record n (from 0) of the table, deleted or not; empty when the file holds no such whole
  // record.
  std::string_view At(std::int64_t n) {
    // Worked example: with 100-byte records, a block of 50 and a first call for n = 120, the read
    // starts at header_length + 12000 and buffers records 120 to 169; a later call for 130 is
    // served from offset 1000 without reading.
    const std::size_t length = table_.record_length();
    // A zero record length would make the window arithmetic divide by zero, so both it and a
    // negative n give an empty record.
    if (length == 0 || n < 0) return {};
    // The window counts only whole records actually read, so a short read at the end of the file
    // shrinks it; the first call always reads because bytes_ starts empty.
    if (n < first_ || n >= first_ + static_cast<std::int64_t>(bytes_.size() / length)) {
      first_ = n;
      table_.source().Read(table_.header_length() + static_cast<std::uint64_t>(n) * length,
                           block_records_ * length, bytes_);
    }
    const std::size_t at = static_cast<std::size_t>(n - first_) * length;
    // When the file ends before record n, the block holds fewer bytes than needed and the record
    // is reported missing.
    if (at + length > bytes_.size()) return {};
    return std::string_view(bytes_).substr(at, length);
  }

 private:
  // Referenced, not owned: the table must outlive this reader.
  DbfTable& table_;
  std::size_t block_records_;
  // Number of the first record held in bytes_.
  std::int64_t first_ = 0;
  // The buffered block; its size, divided by the record length, is how many records the window
  // holds.
  std::string bytes_;
};

}  // namespace

// Both tables are tallied as read even when FCIVA is empty and the pass returns without reopening
// IVA01.
void ConvertVat(CompanyBuild& company, ClaveTables& tables) {
  StoreContext& ctx = company.context();
  DbfTable& source = tables.fciva;
  DbfTable& amounts = tables.fcivb;
  TallyRead(company, source);
  TallyRead(company, amounts);
  if (source.empty()) return;
  TableFill& fill = company.Reopen(kIva01);
  TableSlot& iva = Slot(ctx, fill.slot());
  iva.ClearValues();  // fields 9, 19 and 20 stay blank
  ShowPassStatus(ctx, "IVA", GaugeTotal(source));
  const auto field = [](DbfTable& table, const char* name) {
    return table.FindField(name, DbfMatch::kPrefix);
  };
  const int cuenta = field(source, "IVACTA");
  const int nombre = field(source, "IVADES");
  const int cif = field(source, "IVADNI");
  const int factura = field(source, "IVADOC");
  const int libro = field(source, "IVATIP");
  const int orden = field(source, "IVAORD");
  const int fecha = field(source, "IVAFAS");
  const int base_field = field(amounts, "IVBBAS");
  const int rate_field = field(amounts, "IVBIVA");
  const int surcharge_field = field(amounts, "IVBREC");
  const int vat_field = field(amounts, "IVBIMPIVA");
  const int surcharge_amount_field = field(amounts, "IVBIMPREC");

  // Records per block: the register budget divided by the longer of the FCIVA and IVA01 record
  // lengths, and never less than 1 so a record longer than the budget still gets a block; the
  // count is then used for reading FCIVB.
  const std::size_t block_records = std::max<std::size_t>(
      1, kDbfRegisterBudget / std::max<std::size_t>(source.record_length(),
                                                    static_cast<std::size_t>(iva.record_length)));
  RecordsInStep paired(amounts, block_records);
  // Starts at -1 so the first record read, deleted or not, gets number 0, matching At's numbering
  // from 0.
  std::int64_t number = -1;  // of the FCIVA record, deleted ones included
  std::int64_t unpaired = 0;
  SourceLayout layout = source.layout();
  layout.skip_deleted = false;  // every record keeps its number for the pairing
  SourcePass pass(ctx.port, source.source(), layout, kDbfRegisterBudget, GaugeTotal(source));
  TransferInto(company, fill, pass, [&](std::string_view record, BlockOutput& out) {
    ++number;
    // The number is advanced before a deleted record is dropped, so the records after it still
    // pair with the FCIVB record at the same position.
    if (record[0] == '*') return;
    const std::string_view pair = paired.At(number);
    // An unpaired record is still written, with every amount and rate 0 through the lambda below.
    if (pair.empty()) ++unpaired;
    const auto value = [&](int index) {
      return pair.empty() ? 0.0 : DbfNumber(amounts.FieldText(pair, index));
    };
    const double base = value(base_field);
    const double rate = value(rate_field);
    const double surcharge = value(surcharge_field);
    const double vat_amount = value(vat_field);
    const double surcharge_amount = value(surcharge_amount_field);
    // IVAORD serves twice: as the entry number and, padded with zeros to 10 characters, as the
    // register number.
    const std::string order = PlainNumber(DbfNumber(source.FieldText(record, orden)));
    const std::string date = StoredDateOf(source.FieldText(record, fecha));
    iva.SetLogical(iva01::kCuenta, source.FieldText(record, cuenta));
    iva.SetLogical(iva01::kNombre, source.FieldText(record, nombre));
    iva.SetLogical(iva01::kCif, source.FieldText(record, cif));
    iva.SetLogical(iva01::kFactura, source.FieldText(record, factura));
    iva.SetLogical(iva01::kLibro, source.FieldText(record, libro));
    iva.SetLogical(iva01::kBase, PackDouble(base));
    // The total is the base plus both quotas: base 100, VAT 21 and surcharge 5.2 give 126.2.
    iva.SetLogical(iva01::kTotal, PackDouble(base + vat_amount + surcharge_amount));
    iva.SetLogical(iva01::kCuotaIva, PackDouble(vat_amount));
    iva.SetLogical(iva01::kCuotaRe, PackDouble(surcharge_amount));
    iva.SetLogical(iva01::kTipoIva, VatType(rate, surcharge));
    iva.SetLogical(iva01::kAsiento, EntryNumber(order));
    iva.SetLogical(iva01::kRegistro, ZeroFilled(order, 10));
    iva.SetLogical(iva01::kCodigo, "00");
    iva.SetLogical(iva01::kFecha, date);
    // Both IVA01 dates come from the single IVAFAS date.
    iva.SetLogical(iva01::kFecha2, date);
    iva.SetLogical(iva01::kPorcIva, PackSingle(static_cast<float>(rate)));
    iva.SetLogical(iva01::kPorcRe, PackSingle(static_cast<float>(surcharge)));
    iva.LayRecord(out.NewRecord());
  });
  // One warning per company, after the whole pass, giving how many FCIVA records had no FCIVB
  // record.
  if (unpaired > 0) {
    ctx.report.Warn(amounts.source().path().filename().string() + ": " + std::to_string(unpaired) +
                    " registros de " + source.source().path().filename().string() +
                    " sin su registro de importes; sus importes son cero");
  }
  company.CloseAll();
}

}  // namespace xfer::clave
