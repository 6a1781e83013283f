/*
 * Converts one ContaPlus company's chart, subaccount addresses and journal into target records,
 * with one scan of a dBase table per pass. Each pass reopens its target table, looks up the source
 * field positions once by name, and then hands ScanDbfInto a rule for each target. That rule turns
 * each record into zero or more rows. The chart and address passes leave in ContaPlusAccounts a
 * by-account lookup of names and tax numbers, which the journal's VAT rule then reads, so the
 * passes must run in the order chart, addresses, journal. All three overwrite fields of the shared
 * DbfFindings as they read.
 */
#include "converters/contaplus/contaplus_passes.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "converters/contaplus/contaplus_values.h"
#include "frame/dbf_pass.h"
#include "frame/source_values.h"
#include "frame/table_transfer.h"
#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer::contaplus {

namespace {

// The slot of IVA01, filled beside EXTRA (in kFillSlot) in the journal's pass.
constexpr int kVatSlot = 3;

int TrimmedLength(std::string_view code) { return static_cast<int>(TrimBlanks(code).size()); }

bool Blank(std::string_view text) { return TrimBlanks(text).empty(); }

}  // namespace

ContaPlusTables::ContaPlusTables(const ContaPlusFiles& files)
    : cta(files.Table("CTA")), subcta(files.Table("SUBCTA")), diario(files.Table("DIARIO")) {}

// Reads CTA and then SUBCTA with the same rule. The only difference is the level written: "1" for
// CTA rows and "0" for SUBCTA rows. Each row is noted in `names` as it is written, so the lookup
// holds every account that got a PLANC row.
void ConvertChart(CompanyBuild& company, ContaPlusTables& tables, ContaPlusAccounts& accounts,
                  DbfFindings& findings) {
  StoreContext& ctx = company.context();
  TableFill& fill = company.Reopen(kPlanc);
  const TableSlot& planc = Slot(ctx, fill.slot());
  // emplace replaces any lookup already in `accounts`; the new one is keyed as PLANC's first key
  // and answers with the title field.
  FirstFieldByKey& names =
      accounts.names.emplace(FirstKey(ctx, kPlanc), planc.Field(planc::kTitulo));
  const std::pair<DbfTable*, const char*> passes[] = {{&tables.cta, "1"}, {&tables.subcta, "0"}};
  for (const auto& [source, level] : passes) {
    ShowPassStatus(ctx, source == &tables.cta ? "CTA" : "SUBCTA", source->record_count());
    const int cod = source->FindField("COD", DbfMatch::kExact);
    const int titulo = source->FindField("TITULO", DbfMatch::kPrefix);
    ScanDbfInto(company, *source,
                {{fill, [&](std::string_view record, BlockOutput& out) {
                    const std::string_view code = source->FieldText(record, cod);
                    // Set on each record before the code check, so the value left is the trimmed
                    // code length of the last record read across both tables.
                    findings.subaccount_length = TrimmedLength(code);
                    // Codes that ConvertibleCode rejects give no row and are counted in the report
                    // here; the address pass drops the same codes without counting them again.
                    if (!ConvertibleCode(code)) {
                      ctx.report.Skip("cuentas cuyo código no empieza por una cifra");
                      return;
                    }
                    char* row = out.NewRecord();
                    PutField(row, planc.Field(planc::kCuenta), code);
                    PutField(row, planc.Field(planc::kTitulo),
                        DosToWindowsText(source->FieldText(record, titulo)));
                    PutField(row, planc.Field(planc::kNivel), level);
                    names.Add(row);
                  }}});
  }
  company.CloseAll();
}

// Writes one DATOS row for each SUBCTA record that has a tax number, an address or a town, and
// notes each row's tax number by account for the VAT rule.
void ConvertAddresses(CompanyBuild& company, ContaPlusTables& tables, ContaPlusAccounts& accounts,
                      DbfFindings& findings) {
  StoreContext& ctx = company.context();
  TableFill& fill = company.Reopen(kDatos);
  const TableSlot& datos = Slot(ctx, fill.slot());
  FirstFieldByKey& tax_numbers =
      accounts.tax_numbers.emplace(FirstKey(ctx, kDatos), datos.Logical(datos::kCif));
  DbfTable& source = tables.subcta;
  ShowPassStatus(ctx, "SUBCTA", source.record_count());
  const int cod = source.FindField("COD", DbfMatch::kExact);
  const int titulo = source.FindField("TITULO", DbfMatch::kPrefix);
  const int cif = source.FindField("CIF", DbfMatch::kExact);
  const int domicilio = source.FindField("DOMICILIO", DbfMatch::kExact);
  const int poblacion = source.FindField("POBLACION", DbfMatch::kExact);
  ScanDbfInto(company, source,
              {{fill, [&](std::string_view record, BlockOutput& out) {
                  const std::string_view tax_number = source.FieldText(record, cif);
                  const std::string_view address = source.FieldText(record, domicilio);
                  const std::string_view town = source.FieldText(record, poblacion);
                  // A record with all three blank gives no row and is not counted. It returns
                  // before its code is read, so it also leaves subaccount_length unchanged.
                  if (Blank(tax_number) && Blank(address) && Blank(town)) return;
                  const std::string_view code = source.FieldText(record, cod);
                  findings.subaccount_length = TrimmedLength(code);
                  if (!ConvertibleCode(code)) return;  // counted by the chart pass
                  // For example, POBLACION "28001 MADRID" gives the postal code "28001 " (with its
                  // blank) and the place "MADRID". "MADRID" alone gives an empty postal code.
                  const auto [postal_code, place] = SplitTown(town);
                  char* row = out.NewRecord();
                  PutField(row, datos.Logical(datos::kCuenta), code);
                  PutField(row, datos.Logical(datos::kNombre),
                      DosToWindowsText(source.FieldText(record, titulo)));
                  PutField(row, datos.Logical(datos::kCif), tax_number);
                  PutField(row, datos.Logical(datos::kDomicilio), DosToWindowsText(address));
                  PutField(row, datos.Logical(datos::kCodPostal), postal_code);
                  PutField(row, datos.Logical(datos::kPoblacion), DosToWindowsText(place));
                  tax_numbers.Add(row);
                }}});
  company.CloseAll();
}

namespace {

// The rule of IVA01 records from DIARIO records: those with a VAT rate on an account 477 (book
// "R") or 472 (book "S"), numbered per book in the order read.
class VatRule {
 public:
  // Field positions are found once here. account_width_ is the stored width of IVA01's account
  // field; counterparts are cut to it before they are searched in the lookups.
  VatRule(DbfTable& source, TableSlot& iva, const ContaPlusAccounts& accounts)
      : source_(source),
        iva_(iva),
        accounts_(accounts),
        account_width_(static_cast<std::size_t>(iva.Logical(iva01::kCuenta).stored_width)),
        contra_(source.FindField("CONTRA", DbfMatch::kPrefix)),
        haber_(source.FindField("PTAHABER", DbfMatch::kPrefix)),
        debe_(source.FindField("PTADEBE", DbfMatch::kPrefix)),
        factura_(source.FindField("FACTURA", DbfMatch::kPrefix)),
        baseimpo_(source.FindField("BASEIMPO", DbfMatch::kPrefix)),
        asien_(source.FindField("ASIEN", DbfMatch::kPrefix)),
        subcta_(source.FindField("SUBCTA", DbfMatch::kPrefix)),
        fecha_(source.FindField("FECHA", DbfMatch::kPrefix)),
        rate_(source.FindField("IVA", DbfMatch::kPrefix)),
        surcharge_(source.FindField("RECEQUIV", DbfMatch::kPrefix)) {
    // Cleared once, so fields never set in operator() keep their cleared value in every record
    // laid out.
    iva_.ClearValues();
  }

  // Turns one DIARIO record into at most one IVA01 record.
  void operator()(std::string_view record, BlockOutput& out) {
    const double rate = DbfNumber(source_.FieldText(record, rate_));
    if (rate == 0) return;
    const std::string_view account = source_.FieldText(record, subcta_);
    // The group is the first three characters of SUBCTA: 477 is the output book R and 472 the
    // input book S. Any other account gives no VAT record.
    const std::string_view group = account.substr(0, 3);
    if (group != "477" && group != "472") return;
    const bool output = group == "477";
    // The reversing side is the debit of an output line or the credit of an input line. Any
    // positive amount there negates the base.
    const double reversing = DbfNumber(source_.FieldText(record, output ? debe_ : haber_));
    double base = DbfNumber(source_.FieldText(record, baseimpo_));
    if (reversing > 0) base = -base;
    const double surcharge = DbfNumber(source_.FieldText(record, surcharge_));
    // floor(x + 0.5) rounds halves upward to whole units. A base of 1000 at 21% gives 210, a 5.2%
    // surcharge gives 52, and the total is 1262. A base of -1000 gives -210, since floor(-209.5)
    // is -210.
    const double vat_amount = std::floor(base * rate * 0.01 + 0.5);
    const double surcharge_amount = std::floor(base * surcharge * 0.01 + 0.5);
    const double total = std::floor(base + vat_amount + surcharge_amount + 0.5);
    const std::string date = StoredDateOf(source_.FieldText(record, fecha_));
    const std::string_view counterpart = source_.FieldText(record, contra_);
    const std::string_view key = counterpart.substr(0, account_width_);
    // Both optionals are dereferenced, so ConvertChart and ConvertAddresses must have emplaced
    // them. A counterpart missing from a lookup gets an empty name or tax number.
    const std::string* name = accounts_.names->Find(key);
    const std::string* tax_number = accounts_.tax_numbers->Find(key);

    // The account stored is the whole trimmed counterpart, while the lookups above used it cut to
    // account_width_.
    iva_.SetLogical(iva01::kCuenta, TrimBlanks(counterpart));
    iva_.SetLogical(iva01::kNombre, name ? *name : std::string_view());
    iva_.SetLogical(iva01::kCif, tax_number ? *tax_number : std::string_view());
    iva_.SetLogical(iva01::kFactura, TrimBlanks(source_.FieldText(record, factura_)));
    iva_.SetLogical(iva01::kBase, PackDouble(base));
    iva_.SetLogical(iva01::kTipoIva, "00");
    iva_.SetLogical(iva01::kAsiento, EntryNumber(TrimBlanks(source_.FieldText(record, asien_))));
    iva_.SetLogical(iva01::kCuentaIva, TrimBlanks(account));
    iva_.SetLogical(iva01::kLibro, output ? "R" : "S");
    iva_.SetLogical(iva01::kFecha, date);
    // Each book numbers its own records from 1 in the order read, ten digits wide. The third R
    // record is "0000000003" whatever S records came between.
    iva_.SetLogical(iva01::kRegistro, ZeroPadded(output ? ++output_count_ : ++input_count_, 10));
    iva_.SetLogical(iva01::kPorcIva, PackSingle(static_cast<float>(rate)));
    iva_.SetLogical(iva01::kPorcRe, PackSingle(static_cast<float>(surcharge)));
    iva_.SetLogical(iva01::kTotal, PackDouble(total));
    iva_.SetLogical(iva01::kCuotaIva, PackDouble(vat_amount));
    iva_.SetLogical(iva01::kCuotaRe, PackDouble(surcharge_amount));
    iva_.SetLogical(iva01::kFecha2, date);
    iva_.LayRecord(out.NewRecord());
  }

 private:
  DbfTable& source_;
  TableSlot& iva_;
  const ContaPlusAccounts& accounts_;
  std::size_t account_width_;  // of the counterpart searched
  int contra_;
  int haber_;
  int debe_;
  int factura_;
  int baseimpo_;
  int asien_;
  int subcta_;
  int fecha_;
  int rate_;
  int surcharge_;
  // One counter per book, R and S.
  std::int64_t output_count_ = 0;
  std::int64_t input_count_ = 0;
};

}  // namespace

// One scan of DIARIO feeds two targets: the journal rule writes EXTRA and VatRule writes IVA01.
void ConvertJournal(CompanyBuild& company, ContaPlusTables& tables,
                    const ContaPlusAccounts& accounts, DbfFindings& findings) {
  StoreContext& ctx = company.context();
  DbfTable& source = tables.diario;
  ShowPassStatus(ctx, "DIARIO", source.record_count());
  // IVA01 is filled through slot kVatSlot while EXTRA is reopened. Both fills stay open during the
  // scan and are closed together by CloseAll.
  TableFill& vat_fill = company.Fill(kIva01, kVatSlot);
  TableFill& fill = company.Reopen(kExtra);
  TableSlot& extra = Slot(ctx, fill.slot());
  // Cleared once before the scan. The rule then sets the same fields on every record, so only
  // fields it never sets keep a common value.
  extra.ClearValues();
  const int asien = source.FindField("ASIEN", DbfMatch::kPrefix);
  const int fecha = source.FindField("FECHA", DbfMatch::kPrefix);
  const int subcta = source.FindField("SUBCTA", DbfMatch::kPrefix);
  const int debe = source.FindField("PTADEBE", DbfMatch::kPrefix);
  const int haber = source.FindField("PTAHABER", DbfMatch::kPrefix);
  const int concepto = source.FindField("CONCEPTO", DbfMatch::kPrefix);
  const int departa = source.FindField("DEPARTA", DbfMatch::kPrefix);
  CompanyTally& tally = company.tally();
  const auto journal_rule = [&](std::string_view record, BlockOutput& out) {
    const std::string_view date = source.FieldText(record, fecha);
    // For a dBase date text such as "20240315", characters 2 to 5 give "2403". This is set before
    // the zero-amount check, so the last record read sets it. The min() keeps substr from throwing
    // on a short field; such a field gives a shorter or empty value instead.
    findings.last_year_month = std::string(date.substr(std::min<std::size_t>(2, date.size()), 4));
    const double debit = DbfNumber(source.FieldText(record, debe));
    const double credit = DbfNumber(source.FieldText(record, haber));
    // A line with neither amount is counted as skipped and reaches neither EXTRA nor the tally.
    if (debit == 0 && credit == 0) {
      ctx.report.Skip("apuntes sin importe al debe ni al haber");
      return;
    }
    // Characters 4 and 5 of the date are the month ("03" for "20240315"). Both amounts reach the
    // tally in cents, together with the account.
    tally.SourceLine(MonthPeriod(date.substr(std::min<std::size_t>(4, date.size()), 2)),
                     ToCents(debit), ToCents(credit), source.FieldText(record, subcta));
    extra.SetLogical(extra::kFecha, StoredDateOf(date));
    extra.SetLogical(extra::kCuenta, source.FieldText(record, subcta));
    // ASIEN is read as a number and written back plainly before EntryNumber formats it. VatRule
    // instead passes the trimmed text.
    extra.SetLogical(extra::kAsiento,
                     EntryNumber(PlainNumber(DbfNumber(source.FieldText(record, asien)))));
    extra.SetLogical(extra::kConcepto, DosToWindowsText(source.FieldText(record, concepto)));
    extra.SetLogical(extra::kTipoApunte, "1");
    extra.SetLogical(extra::kDepartamento,
                     DepartmentCode(DbfNumber(source.FieldText(record, departa))));
    AddDebitAndCreditLines(extra, out, debit, credit);
  };
  ScanDbfInto(
      company, source,
      {{fill, journal_rule}, {vat_fill, VatRule(source, Slot(ctx, vat_fill.slot()), accounts)}});
  company.CloseAll();
}

}  // namespace xfer::contaplus
