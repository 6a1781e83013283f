#include "converters/contaplus/contaplus_passes.h"

#include <cmath>
#include <unordered_map>
#include <utility>

#include "converters/contaplus/contaplus_values.h"
#include "frame/table_transfer.h"
#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/table_dictionary.h"
#include "store/table_index.h"
#include "store/target_fields.h"

namespace xfer::contaplus {

namespace {

// Budgets of one block, in bytes.
constexpr std::size_t kTableBudget = 63000;
constexpr std::size_t kVatBudget = 20000;

// Slots of the look-ups of the VAT pass (the table filled is in kFillSlot).
constexpr int kPlancSearch = 3;
constexpr int kDatosSearch = 4;

// Places `text` into `field` of a record laid out by the field's slot.
void Put(char* record, const TableField& field, std::string_view text) {
  PutField(record + field.offset, static_cast<std::size_t>(field.stored_width), text);
}

// The records of `table` the gauge counts: its file length over its record length, rounded.
std::int64_t GaugeTotal(const DbfTable& table) {
  if (table.record_length() == 0) return 0;
  return std::llround(static_cast<double>(table.file_size()) /
                      static_cast<double>(table.record_length()));
}

// Turns the live records of `source` into records of the table of `fill`, moving the gauge.
void ScanInto(CompanyBuild& company, TableFill& fill, DbfTable& source, std::size_t budget,
              const RecordRule& rule) {
  if (source.empty()) return;
  UserPort& port = company.context().port;
  port.Gauge(0);
  SourcePass pass(port, source.source(), source.layout(), budget, GaugeTotal(source));
  TransferInto(company, fill, pass, rule);
  port.Gauge(0);
}

int TrimmedLength(std::string_view code) { return static_cast<int>(TrimBlanks(code).size()); }

bool Blank(std::string_view text) { return TrimBlanks(text).empty(); }

}  // namespace

ContaPlusTables::ContaPlusTables(const ContaPlusFiles& files)
    : cta(files.Table("CTA")), subcta(files.Table("SUBCTA")), diario(files.Table("DIARIO")) {}

void ShowPassStatus(StoreContext& ctx, std::string_view table, std::int64_t records) {
  ctx.port.SetStatusRow(StatusRow::kFile, table);
  ctx.port.SetStatusRow(StatusRow::kRecords, std::to_string(records));
}

void ConvertChart(CompanyBuild& company, ContaPlusTables& tables, ContaPlusFindings& findings) {
  StoreContext& ctx = company.context();
  TableFill& fill = company.Reopen(kPlanc);
  const TableSlot& planc = Slot(ctx, fill.slot());
  const std::pair<DbfTable*, const char*> passes[] = {{&tables.cta, "1"}, {&tables.subcta, "0"}};
  for (const auto& [source, level] : passes) {
    ShowPassStatus(ctx, source == &tables.cta ? "CTA" : "SUBCTA", source->record_count());
    const int cod = source->FindField("COD", DbfMatch::kExact);
    const int titulo = source->FindField("TITULO", DbfMatch::kPrefix);
    ScanInto(company, fill, *source, kTableBudget, [&](std::string_view record, BlockOutput& out) {
      const std::string_view code = source->FieldText(record, cod);
      findings.subaccount_length = TrimmedLength(code);
      if (!ConvertibleCode(code)) {
        ctx.report.Skip("cuentas cuyo código no empieza por una cifra");
        return;
      }
      char* row = out.NewRecord();
      Put(row, planc.Field(planc::kCuenta), code);
      Put(row, planc.Field(planc::kTitulo), DosToWindowsText(source->FieldText(record, titulo)));
      Put(row, planc.Field(planc::kNivel), level);
    });
  }
  company.CloseAll();
}

void ConvertAddresses(CompanyBuild& company, ContaPlusTables& tables, ContaPlusFindings& findings) {
  StoreContext& ctx = company.context();
  TableFill& fill = company.Reopen(kDatos);
  const TableSlot& datos = Slot(ctx, fill.slot());
  DbfTable& source = tables.subcta;
  ShowPassStatus(ctx, "SUBCTA", source.record_count());
  const int cod = source.FindField("COD", DbfMatch::kExact);
  const int titulo = source.FindField("TITULO", DbfMatch::kPrefix);
  const int cif = source.FindField("CIF", DbfMatch::kExact);
  const int domicilio = source.FindField("DOMICILIO", DbfMatch::kExact);
  const int poblacion = source.FindField("POBLACION", DbfMatch::kExact);
  ScanInto(company, fill, source, kTableBudget, [&](std::string_view record, BlockOutput& out) {
    const std::string_view tax_number = source.FieldText(record, cif);
    const std::string_view address = source.FieldText(record, domicilio);
    const std::string_view town = source.FieldText(record, poblacion);
    if (Blank(tax_number) && Blank(address) && Blank(town)) return;
    const std::string_view code = source.FieldText(record, cod);
    findings.subaccount_length = TrimmedLength(code);
    if (!ConvertibleCode(code)) return;  // counted by the chart pass
    const auto [postal_code, place] = SplitTown(town);
    char* row = out.NewRecord();
    Put(row, datos.Logical(datos::kCuenta), code);
    Put(row, datos.Logical(datos::kNombre), DosToWindowsText(source.FieldText(record, titulo)));
    Put(row, datos.Logical(datos::kCif), tax_number);
    Put(row, datos.Logical(datos::kDomicilio), DosToWindowsText(address));
    Put(row, datos.Logical(datos::kCodPostal), postal_code);
    Put(row, datos.Logical(datos::kPoblacion), DosToWindowsText(place));
  });
  company.CloseAll();
}

void ConvertJournal(CompanyBuild& company, ContaPlusTables& tables, ContaPlusFindings& findings) {
  StoreContext& ctx = company.context();
  DbfTable& source = tables.diario;
  ShowPassStatus(ctx, "DIARIO", source.record_count());
  TableFill& fill = company.Reopen(kExtra);
  TableSlot& extra = Slot(ctx, fill.slot());
  extra.ClearValues();
  const int asien = source.FindField("ASIEN", DbfMatch::kPrefix);
  const int fecha = source.FindField("FECHA", DbfMatch::kPrefix);
  const int subcta = source.FindField("SUBCTA", DbfMatch::kPrefix);
  const int debe = source.FindField("PTADEBE", DbfMatch::kPrefix);
  const int haber = source.FindField("PTAHABER", DbfMatch::kPrefix);
  const int concepto = source.FindField("CONCEPTO", DbfMatch::kPrefix);
  const int departa = source.FindField("DEPARTA", DbfMatch::kPrefix);
  ScanInto(company, fill, source, kTableBudget, [&](std::string_view record, BlockOutput& out) {
    const std::string_view date = source.FieldText(record, fecha);
    findings.last_year_month = std::string(date.substr(std::min<std::size_t>(2, date.size()), 4));
    const double debit = DbfNumber(source.FieldText(record, debe));
    const double credit = DbfNumber(source.FieldText(record, haber));
    if (debit == 0 && credit == 0) {
      ctx.report.Skip("apuntes sin importe al debe ni al haber");
      return;
    }
    extra.SetLogical(extra::kFecha, ContaPlusDate(date));
    extra.SetLogical(extra::kCuenta, source.FieldText(record, subcta));
    extra.SetLogical(extra::kAsiento,
                     EntryNumber(PlainNumber(DbfNumber(source.FieldText(record, asien)))));
    extra.SetLogical(extra::kConcepto, DosToWindowsText(source.FieldText(record, concepto)));
    extra.SetLogical(extra::kTipoApunte, "1");
    extra.SetLogical(extra::kDepartamento,
                     DepartmentCode(DbfNumber(source.FieldText(record, departa))));
    // A row with both amounts gives a debit and a credit line, so that no amount is lost.
    const auto add_line = [&](const char* side, double amount) {
      extra.SetLogical(extra::kDebeHaber, side);
      extra.SetLogical(extra::kImporte, PackDouble(amount));
      extra.LayRecord(out.NewRecord());
    };
    if (debit != 0) add_line("1", debit);
    if (credit != 0) add_line("2", -credit);
  });
  company.CloseAll();
}

namespace {

// Name and tax number of the accounts named by VAT lines, found through the indexes of PLANC
// (slot kPlancSearch) and DATOS (slot kDatosSearch). Each account is searched once.
class AccountLookup {
 public:
  AccountLookup(StoreContext& ctx, std::size_t key_width) : ctx_(ctx), key_width_(key_width) {}

  const std::pair<std::string, std::string>& Find(std::string_view account) {
    std::string key(account.substr(0, key_width_));
    key.resize(key_width_, ' ');
    auto [it, added] = found_.try_emplace(key);
    if (added) {
      if (const IndexRecord account = FindRecord(ctx_, kPlancSearch, 1, key)) {
        ReadLeadFields(ctx_, kPlancSearch, account.record);
        it->second.first = Slot(ctx_, kPlancSearch).Field(planc::kTitulo).value;
      }
      if (const IndexRecord data = FindRecord(ctx_, kDatosSearch, 1, key)) {
        it->second.second = ReadField(ctx_, kDatosSearch, data.record,
                                      Slot(ctx_, kDatosSearch).PositionOf(datos::kCif));
      }
    }
    return it->second;
  }

 private:
  StoreContext& ctx_;
  std::size_t key_width_;
  std::unordered_map<std::string, std::pair<std::string, std::string>> found_;
};

}  // namespace

void ConvertVatBooks(CompanyBuild& company, ContaPlusTables& tables) {
  StoreContext& ctx = company.context();
  company.CloseAll();
  DbfTable& source = tables.diario;
  if (source.empty()) return;

  ShowPassStatus(ctx, "IVA", GaugeTotal(source));
  TableFill& fill = company.Reopen(kIva01);
  TableSlot& iva = Slot(ctx, fill.slot());
  OpenTable(ctx, kPlancSearch, kPlanc, true);
  OpenTable(ctx, kDatosSearch, kDatos, true);
  iva.ClearValues();
  AccountLookup lookup(ctx, static_cast<std::size_t>(iva.Logical(iva01::kCuenta).stored_width));

  const int contra = source.FindField("CONTRA", DbfMatch::kPrefix);
  const int haber = source.FindField("PTAHABER", DbfMatch::kPrefix);
  const int debe = source.FindField("PTADEBE", DbfMatch::kPrefix);
  const int factura = source.FindField("FACTURA", DbfMatch::kPrefix);
  const int baseimpo = source.FindField("BASEIMPO", DbfMatch::kPrefix);
  const int asien = source.FindField("ASIEN", DbfMatch::kPrefix);
  const int subcta = source.FindField("SUBCTA", DbfMatch::kPrefix);
  const int fecha = source.FindField("FECHA", DbfMatch::kPrefix);
  const int rate_field = source.FindField("IVA", DbfMatch::kPrefix);
  const int surcharge_field = source.FindField("RECEQUIV", DbfMatch::kPrefix);
  std::int64_t output_count = 0;
  std::int64_t input_count = 0;

  ScanInto(company, fill, source, kVatBudget, [&](std::string_view record, BlockOutput& out) {
    const double rate = DbfNumber(source.FieldText(record, rate_field));
    if (rate == 0) return;
    const std::string_view account = source.FieldText(record, subcta);
    const std::string_view group = account.substr(0, 3);
    if (group != "477" && group != "472") return;
    const bool output = group == "477";
    const double reversing = DbfNumber(source.FieldText(record, output ? debe : haber));
    double base = DbfNumber(source.FieldText(record, baseimpo));
    if (reversing > 0) base = -base;
    const double surcharge = DbfNumber(source.FieldText(record, surcharge_field));
    const double vat_amount = std::floor(base * rate * 0.01 + 0.5);
    const double surcharge_amount = std::floor(base * surcharge * 0.01 + 0.5);
    const double total = std::floor(base + vat_amount + surcharge_amount + 0.5);
    const std::string date = ContaPlusDate(source.FieldText(record, fecha));
    const std::string_view counterpart = source.FieldText(record, contra);
    const auto& [name, tax_number] = lookup.Find(counterpart);

    iva.SetLogical(iva01::kCuenta, TrimBlanks(counterpart));
    iva.SetLogical(iva01::kNombre, name);
    iva.SetLogical(iva01::kCif, tax_number);
    iva.SetLogical(iva01::kFactura, TrimBlanks(source.FieldText(record, factura)));
    iva.SetLogical(iva01::kBase, PackDouble(base));
    iva.SetLogical(iva01::kTipoIva, "00");
    iva.SetLogical(iva01::kAsiento, EntryNumber(TrimBlanks(source.FieldText(record, asien))));
    iva.SetLogical(iva01::kCuentaIva, TrimBlanks(account));
    iva.SetLogical(iva01::kLibro, output ? "R" : "S");
    iva.SetLogical(iva01::kFecha, date);
    iva.SetLogical(iva01::kRegistro, ZeroPadded(output ? ++output_count : ++input_count, 10));
    iva.SetLogical(iva01::kPorcIva, PackSingle(static_cast<float>(rate)));
    iva.SetLogical(iva01::kPorcRe, PackSingle(static_cast<float>(surcharge)));
    iva.SetLogical(iva01::kTotal, PackDouble(total));
    iva.SetLogical(iva01::kCuotaIva, PackDouble(vat_amount));
    iva.SetLogical(iva01::kCuotaRe, PackDouble(surcharge_amount));
    iva.SetLogical(iva01::kFecha2, date);
    iva.LayRecord(out.NewRecord());
  });
  company.CloseAll();
}

}  // namespace xfer::contaplus
