/*
 * Converts the tables of one CIS-CONT company into PLANC, EXTRA, IVA01 and EFECT. Each pass
 * reopens its target through the CompanyBuild and clears the target slot's values. It then looks
 * up its source fields by name once, hands a per-record rule to ScanDbfInto, and closes everything
 * with CloseAll. ConvertChart fills the titles map that ConvertBills reads by account code, so it
 * must run first. DbfFindings receives the subaccount length and the year and month of the last
 * records read.
 */
#include "converters/ciscont/ciscont_passes.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "frame/dbf_pass.h"
#include "frame/source_values.h"
#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/company_tally.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer::ciscont {

namespace {

DbfTable Open(const std::filesystem::path& folder, std::string_view table,
              std::string_view number) {
  // The file name is the table prefix followed by the company number: "MOV" and "001" give
  // folder/MOV001.DBF.
  return DbfTable(JoinPath(folder, std::string(table) + std::string(number) + ".DBF"));
}

// `value` rounded to four decimals, halves to the even neighbour.
double RoundToEven4(double value) { return std::nearbyint(value * 10000) / 10000; }

}  // namespace

CisContTables::CisContTables(const std::filesystem::path& folder, std::string_view number)
    : pla(Open(folder, "PLA", number)),
      mov(Open(folder, "MOV", number)),
      ivs(Open(folder, "IVS", number)),
      ivr(Open(folder, "IVR", number)),
      car(Open(folder, "CAR", number)) {}

VatBooks BooksFor(bool igic) { return igic ? VatBooks{'T', 'C'} : VatBooks{'S', 'R'}; }

void ConvertChart(CompanyBuild& company, CisContTables& tables,
                  std::optional<FirstFieldByKey>& titles, DbfFindings& findings) {
  StoreContext& ctx = company.context();
  TableFill& fill = company.Reopen(kPlanc);
  TableSlot& planc = Slot(ctx, fill.slot());
  // The map is keyed by PLANC's first key and reads the title field of each row. names.Add takes
  // the row that has just been laid out, so it must follow LayRecord.
  FirstFieldByKey& names = titles.emplace(FirstKey(ctx, kPlanc), planc.Field(planc::kTitulo));
  DbfTable& source = tables.pla;
  ShowPassStatus(ctx, "PLA", source.record_count());
  TallyRead(company, source);
  // CUENTA is matched exactly; DESCRIP and NIVEL are matched by prefix.
  const int cuenta = source.FindField("CUENTA", DbfMatch::kExact);
  const int descrip = source.FindField("DESCRIP", DbfMatch::kPrefix);
  const int nivel = source.FindField("NIVEL", DbfMatch::kPrefix);
  // Values are cleared once before the scan, so fields that no record sets stay blank in every
  // row.
  planc.ClearValues();
  ScanDbfInto(company, source,
              {{fill, [&](std::string_view record, BlockOutput& out) {
                  const std::string_view code = source.FieldText(record, cuenta);
                  // The length is noted before the code is checked, so it is that of the last
                  // record read, convertible or not.
                  findings.subaccount_length = static_cast<int>(TrimBlanks(code).size());
                  if (!ConvertibleCode(code)) {
                    ctx.report.Skip("cuentas cuyo código no empieza por una cifra");
                    return;
                  }
                  const std::string_view level = TrimBlanks(source.FieldText(record, nivel));
                  planc.Set(planc::kCuenta, code);
                  planc.Set(planc::kTitulo, source.FieldText(record, descrip));
                  planc.Set(planc::kNivel, level == "5" ? "0" : level);
                  char* row = out.NewRecord();
                  planc.LayRecord(row);
                  names.Add(row);
                }}});
  company.CloseAll();
}

void ConvertJournal(CompanyBuild& company, CisContTables& tables, DbfFindings& findings) {
  StoreContext& ctx = company.context();
  CompanyTally& tally = company.tally();
  DbfTable& source = tables.mov;
  ShowPassStatus(ctx, "DIARIO", source.record_count());
  TallyRead(company, source);
  TableFill& fill = company.Reopen(kExtra);
  TableSlot& extra = Slot(ctx, fill.slot());
  extra.ClearValues();
  const int documento = source.FindField("DOCUMENTO", DbfMatch::kPrefix);
  const int fecha = source.FindField("FECHA", DbfMatch::kPrefix);
  const int cuenta = source.FindField("CUENTA", DbfMatch::kPrefix);
  const int importe = source.FindField("IMPORTE", DbfMatch::kPrefix);
  const int tipo = source.FindField("TIPO", DbfMatch::kPrefix);
  // TEXT_VAR by its whole name, so that it does not find TEXT_VAR2.
  const int text_var = source.FindField("TEXT_VAR", DbfMatch::kExact);
  const int text_var2 = source.FindField("TEXT_VAR2", DbfMatch::kPrefix);
  ScanDbfInto(company, source,
              {{fill, [&](std::string_view record, BlockOutput& out) {
                  const std::string_view date = source.FieldText(record, fecha);
                  // The min calls keep substr from throwing on short dates. For the text
                  // "20240315" the year and month become "2403" and the period month is "03".
                  findings.last_year_month =
                      std::string(date.substr(std::min<std::size_t>(2, date.size()), 4));
                  const int period =
                      MonthPeriod(date.substr(std::min<std::size_t>(4, date.size()), 2));
                  const double amount = DbfNumber(source.FieldText(record, importe));
                  const std::string_view side = source.FieldText(record, tipo).substr(0, 1);
                  const bool debit = side == "D";
                  const Cents cents = ToCents(amount);
                  // Every record enters the tally before its side is checked: "H" counts as credit
                  // and anything else as debit. A line with neither side is then recorded as
                  // skipped with the same cents.
                  tally.SourceLine(period, side == "H" ? 0 : cents, side == "H" ? cents : 0);
                  if (!debit && side != "H") {
                    tally.SkipLine(ctx.report, "apuntes sin tipo D ni H", period, cents, 0);
                    return;
                  }
                  extra.SetLogical(extra::kFecha, StoredDateOf(date));
                  extra.SetLogical(extra::kCuenta, source.FieldText(record, cuenta));
                  extra.SetLogical(
                      extra::kAsiento,
                      EntryNumber(PlainNumber(DbfNumber(source.FieldText(record, documento)))));
                  // Only the first text is trimmed. The second is appended as it stands after one
                  // space.
                  extra.SetLogical(extra::kConcepto,
                                   std::string(TrimBlanks(source.FieldText(record, text_var))) +
                                       " " + std::string(source.FieldText(record, text_var2)));
                  extra.SetLogical(extra::kDebeHaber, debit ? "1" : "2");
                  // Credit lines store the amount negated, with "2" in DebeHaber; debit lines keep
                  // the sign and get "1".
                  extra.SetLogical(extra::kImporte, PackDouble(debit ? amount : -amount));
                  extra.LayRecord(out.NewRecord());
                }}});
  company.CloseAll();
}

namespace {

// The rule of IVA01 records from the records of one VAT register table.
class VatRule {
 public:
  // A VatRule is built for one register table, so its field positions belong to that table. count_
  // refers to the caller's counter, so the numbering carries on from IVS into IVR.
  VatRule(StoreContext& ctx, DbfTable& source, TableSlot& iva, char book,
          std::int64_t& register_count)
      : ctx_(ctx),
        source_(source),
        iva_(iva),
        book_(1, book),
        count_(register_count),
        sujeto_(source.FindField("SUJETO", DbfMatch::kPrefix)),
        nombre_(source.FindField("NOM_SUJETO", DbfMatch::kPrefix)),
        cif_(source.FindField("CIF-DNI", DbfMatch::kPrefix)),
        factura_(source.FindField("FACTURA", DbfMatch::kPrefix)),
        base_(source.FindField("BASE_IMP1", DbfMatch::kPrefix)),
        tipo_(source.FindField("TIPO_IVA1", DbfMatch::kPrefix)),
        docum_(source.FindField("DOCUM", DbfMatch::kPrefix)),
        fecha_(source.FindField("FECHA_FACT", DbfMatch::kPrefix)),
        rate_(source.FindField("PORCEN_IV1", DbfMatch::kPrefix)),
        surcharge_(source.FindField("TIPO_REC1", DbfMatch::kPrefix)) {
    iva_.ClearValues();  // fields 4, 9, 19 and 20 stay blank
  }

  void operator()(std::string_view record, BlockOutput& out) {
    const double rate = DbfNumber(Text(record, rate_));
    // A record with rate 0 gives no line and is counted as skipped, even when it carries a
    // surcharge.
    if (rate == 0) {
      ctx_.report.Skip("registros de IVA sin porcentaje de IVA");
      return;
    }
    const double base = DbfNumber(Text(record, base_));
    const double surcharge = DbfNumber(Text(record, surcharge_));
    // With base 100, rate 21 and surcharge 5.2, the VAT amount is 21, the surcharge amount is 5.2
    // and the total is 126.2.
    const double vat_amount = RoundToEven4(base * rate * 0.01);
    const double surcharge_amount = RoundToEven4(base * surcharge * 0.01);
    const std::string date = StoredDateOf(Text(record, fecha_));
    iva_.SetLogical(iva01::kCuenta, TrimBlanks(Text(record, sujeto_)));
    iva_.SetLogical(iva01::kNombre, TrimBlanks(Text(record, nombre_)));
    iva_.SetLogical(iva01::kCif, TrimBlanks(Text(record, cif_)));
    iva_.SetLogical(iva01::kFactura, TrimBlanks(Text(record, factura_)));
    iva_.SetLogical(iva01::kBase, PackDouble(base));
    iva_.SetLogical(iva01::kTipoIva, TrimBlanks(Text(record, tipo_)));
    iva_.SetLogical(iva01::kAsiento, EntryNumber(PlainNumber(DbfNumber(Text(record, docum_)))));
    iva_.SetLogical(iva01::kLibro, book_);
    iva_.SetLogical(iva01::kFecha, date);
    // The counter is incremented before use, so registers are numbered from 1 and padded to ten
    // characters.
    iva_.SetLogical(iva01::kRegistro, ZeroPadded(++count_, 10));
    iva_.SetLogical(iva01::kPorcIva, PackSingle(static_cast<float>(rate)));
    iva_.SetLogical(iva01::kPorcRe, PackSingle(static_cast<float>(surcharge)));
    // The total adds the base, rounded the same way, to both rounded amounts.
    iva_.SetLogical(iva01::kTotal, PackDouble(RoundToEven4(base) + vat_amount + surcharge_amount));
    iva_.SetLogical(iva01::kCodigo, "00");
    iva_.SetLogical(iva01::kCuotaIva, PackDouble(vat_amount));
    iva_.SetLogical(iva01::kCuotaRe, PackDouble(surcharge_amount));
    iva_.SetLogical(iva01::kFecha2, date);
    iva_.LayRecord(out.NewRecord());
  }

 private:
  std::string_view Text(std::string_view record, int field) const {
    return source_.FieldText(record, field);
  }

  StoreContext& ctx_;
  DbfTable& source_;
  TableSlot& iva_;
  std::string book_;
  std::int64_t& count_;
  int sujeto_;
  int nombre_;
  int cif_;
  int factura_;
  int base_;
  int tipo_;
  int docum_;
  int fecha_;
  int rate_;
  int surcharge_;
};

}  // namespace

void ConvertVat(CompanyBuild& company, CisContTables& tables, VatBooks books) {
  StoreContext& ctx = company.context();
  TableFill& fill = company.Reopen(kIva01);
  TableSlot& iva = Slot(ctx, fill.slot());
  // There is one counter for both tables, which keeps the register numbers of IVR following on
  // from those of IVS.
  std::int64_t register_count = 0;
  for (const auto& [source, book] :
       {std::pair{&tables.ivs, books.input}, std::pair{&tables.ivr, books.output}}) {
    ctx.port.SetStatus("Convertiendo");
    ShowPassStatus(ctx, std::string("IVA ") + book, GaugeTotal(*source));
    TallyRead(company, *source);
    ScanDbfInto(company, *source, {{fill, VatRule(ctx, *source, iva, book, register_count)}},
                kDbfRegisterBudget);
  }
  company.CloseAll();
}

void ConvertBills(CompanyBuild& company, CisContTables& tables, const FirstFieldByKey& titles) {
  StoreContext& ctx = company.context();
  TableFill& fill = company.Reopen(kEfect);
  TableSlot& efect = Slot(ctx, fill.slot());
  DbfTable& source = tables.car;
  ctx.port.SetStatus("Convertiendo");
  ShowPassStatus(ctx, "CARTERA", GaugeTotal(source));
  TallyRead(company, source);
  const int fecha = source.FindField("FECHA", DbfMatch::kPrefix);
  const int cuenta = source.FindField("CUENTA_CAR", DbfMatch::kPrefix);
  const int texto = source.FindField("TEXTO_CAR", DbfMatch::kPrefix);
  const int cartera = source.FindField("CO_CARTERA", DbfMatch::kPrefix);
  const int importe = source.FindField("IMPORTE", DbfMatch::kPrefix);
  efect.ClearValues();
  ScanDbfInto(company, source,
              {{fill,
                [&](std::string_view record, BlockOutput& out) {
                  const std::string_view account = TrimBlanks(source.FieldText(record, cuenta));
                  // Find gives null for an account that is not in the chart, and the bill then
                  // gets an empty title.
                  const std::string* title = titles.Find(account);
                  efect.SetLogical(efect::kVencimiento,
                                   StoredDateOf(source.FieldText(record, fecha)));
                  efect.SetLogical(efect::kCuenta, account);
                  efect.SetLogical(efect::kTitulo, title ? std::string_view(*title) : "");
                  efect.SetLogical(efect::kConcepto, TrimBlanks(source.FieldText(record, texto)));
                  efect.SetLogical(efect::kCartera, TrimBlanks(source.FieldText(record, cartera)));
                  efect.SetLogical(efect::kImporte,
                                   PackDouble(DbfNumber(source.FieldText(record, importe))));
                  efect.LayRecord(out.NewRecord());
                }}},
              kDbfRegisterBudget);
  company.CloseAll();
}

}  // namespace xfer::ciscont
