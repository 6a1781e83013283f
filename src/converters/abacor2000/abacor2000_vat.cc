/*
 * Builds the company writer's VAT lines from an Abacor 2000 Office database. ReadVatTypes reads
 * the types of "Maestro_tipo_iva" and gives each one a Tabulon code, by its rates or by its own
 * number; it writes the program folder's VAT-type file first when asked. ConvertVat runs two
 * invoice passes, in which a VAT line finds its invoice through its column 10 matched to the
 * invoice table's column 0. It then runs two book passes over tables that hold the invoice fields
 * in each row. Every pass keeps only lines of the chosen year, and each line is committed on its
 * own.
 */
#include "converters/abacor2000/abacor2000_vat.h"

#include <map>

#include "converters/abacor2000/abacor2000_source.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/vat_rate_table.h"

namespace xfer::abacor2000 {

namespace {

struct Books {
  std::string received;
  std::string issued;
};

// The fields of an invoice a VAT line takes.
struct Invoice {
  std::int64_t sort = 0;  // "Contador"
  std::string year, booked, entry, account, number, date, name, tax_id;
};

// The invoices of `table` by their column 0; of two with one number, the first in "Contador" order.
std::map<std::string, Invoice> ReadInvoices(StoreContext& ctx, const AccessDatabase& database,
                                            const std::string& table) {
  std::map<std::string, Invoice> invoices;
  ForEachRow(database, table, ctx.port, [&](const AccessTable& row) {
    // The values follow the order of Invoice's members: sort, year, booked, entry, account,
    // number, date, name, tax_id.
    Invoice invoice{static_cast<std::int64_t>(row.Value("Contador").Number()),
                    row.Value("Ejercicio").Text(),
                    DayText(row.Value("Fecha_contable")),
                    EntryText(row.Value("Asiento")),
                    TextOf(row.Value("Cuenta")),
                    TextOf(row.Value("Numero")),
                    DayText(row.Value("Fecha")),
                    TextOf(row.Value("Titulo")),
                    TextOf(row.Value("CIF"))};
    // emplace keeps the first row of a number, and a later row with a lower "Contador" replaces
    // it. Rows with Contador 7 and then 3 for one number keep the one with 3, whatever the table
    // order.
    const auto [at, added] = invoices.emplace(row.Value(0).Text(), invoice);
    if (!added && invoice.sort < at->second.sort) at->second = invoice;
  });
  return invoices;
}

// The code of the first Abacor type of these rates; "00" when none has them.
std::string CodeOf(const AbacorVatTypes& types, double rate, double surcharge) {
  // Type 0 is never used, so the search starts at 1.
  for (std::size_t n = 1; n < types.size(); ++n) {
    // Both rates are cast to float, as the stored types hold them, so a rate read as a double
    // matches the float made from the same value.
    if (types[n].rate == static_cast<float>(rate) &&
        types[n].surcharge == static_cast<float>(surcharge)) {
      return types[n].code;
    }
  }
  return "00";
}

// The VAT lines of invoices: `lines_table` with the invoices of `invoices_table`.
void InvoicePass(StoreContext& ctx, const AccessDatabase& database, CompanyWriter& writer,
                 const std::string& year, const AbacorVatTypes& types,
                 const std::string& lines_table, const std::string& invoices_table,
                 const std::string& book) {
  const std::map<std::string, Invoice> invoices = ReadInvoices(ctx, database, invoices_table);
  ForEachRow(database, lines_table, ctx.port, [&](const AccessTable& row) {
    const auto found = invoices.find(row.Value(10).Text());
    // A VAT line whose invoice is missing is reported as skipped; one whose invoice belongs to
    // another year is dropped without a report.
    if (found == invoices.end()) {
      ctx.report.Skip("línea de IVA sin factura en " + invoices_table);
      return;
    }
    const Invoice& invoice = found->second;
    if (std::string(TrimBlanks(invoice.year)) != year) return;
    // The entry takes the invoice's booking date and entry number rather than anything on the VAT
    // line.
    writer.SetEntryDate(invoice.booked);
    writer.SetEntryNumber(invoice.entry);
    WriterVatLine line;
    line.account = invoice.account;
    line.second_account = TextOf(row.Value(1));
    line.invoice = invoice.number;
    line.date = invoice.date;
    line.type_or_rate = CodeOf(types, row.Value("%IvaIgic").Number(), row.Value("%Re").Number());
    line.book = book;
    line.base = row.Value("Base").Number();
    line.total = row.Value("Total").Number();
    line.name = invoice.name;
    line.tax_id = invoice.tax_id;
    writer.AddVatLine(line);
    writer.Commit();  // a line refused is counted in the run's report
  });
}

// A VAT book without invoices.
void BookPass(StoreContext& ctx, const AccessDatabase& database, CompanyWriter& writer,
              const std::string& year, const AbacorVatTypes& types, const std::string& table,
              const std::string& book, bool by_type) {
  ForEachRow(database, table, ctx.port, [&](const AccessTable& row) {
    // Column 13 holds the year of a book row.
    if (!IsYear(row.Value(13), year)) return;
    writer.SetEntryDate(DayText(row.Value(4)));
    writer.SetEntryNumber(EntryText(row.Value("Asiento")));
    WriterVatLine line;
    line.account = TextOf(row.Value(2));
    line.second_account = TextOf(row.Value(1));
    line.invoice = TextOf(row.Value(0));
    line.date = DayText(row.Value(4));
    // With by_type the row's own type number is written as two digits (3 gives "03"); otherwise
    // the code comes from the row's VAT and surcharge rates.
    line.type_or_rate =
        by_type ? ZeroPadded(static_cast<std::int64_t>(row.Value("Tipo_iva").Number()), 2)
                : CodeOf(types, row.Value("%Iva").Number(), row.Value("%Re").Number());
    line.book = book;
    line.base = row.Value(7).Number();
    line.total = row.Value(8).Number();
    line.name = TextOf(row.Value(5));
    line.tax_id = TextOf(row.Value(6));
    writer.AddVatLine(line);
    writer.Commit();  // a line refused is counted in the run's report
  });
}

}  // namespace

AbacorVatTypes ReadVatTypes(StoreContext& ctx, const AccessDatabase& database,
                            const VatChoices& choices) {
  AbacorVatTypes types;
  ForEachRow(database, "Maestro_tipo_iva", ctx.port, [&](const AccessTable& row) {
    const double number = row.Value(0).Number();
    // Type numbers outside 1 to 30 are ignored. The cast drops any fraction, and a later row with
    // the same number overwrites an earlier one.
    if (number < 1 || number > 30) return;
    AbacorVatType& type = types[static_cast<std::size_t>(number)];
    type.description = std::string(TrimBlanks(TextOf(row.Value(1))));
    type.rate = static_cast<float>(row.Value(2).Number());
    type.surcharge = static_cast<float>(row.Value(3).Number());
  });
  // Writes the types 1 to kTypes, with descriptions cut to 25 characters.
  if (choices.copy_vat_types) {
    VatRateTable file;
    for (int n = 1; n <= VatRateTable::kTypes; ++n) {
      const AbacorVatType& type = types[static_cast<std::size_t>(n)];
      file.entries.push_back({type.description.substr(0, 25), type.rate, type.surcharge});
    }
    file.Write(ctx.program_folder);
  }
  // The file is read after any write, so the mapping sees the types just written.
  const VatRateTable tabulon = VatRateTable::Read(ctx.program_folder);
  for (std::size_t n = 1; n < types.size(); ++n) {
    // With by_type, only types up to kTypes keep their number; every other type is matched by its
    // rates.
    types[n].code = choices.by_type && n <= VatRateTable::kTypes
                        ? ZeroPadded(static_cast<std::int64_t>(n), 2)
                        : tabulon.FindByRates(types[n].rate, types[n].surcharge);
  }
  return types;
}

void ConvertVat(StoreContext& ctx, const AccessDatabase& database, CompanyWriter& writer,
                const std::string& year, const VatChoices& choices) {
  ctx.port.SetStatus("IVA/IGIC");
  const AbacorVatTypes types = ReadVatTypes(ctx, database, choices);
  const Books books = choices.igic ? Books{"T", "C"} : Books{"S", "R"};
  // The order is received invoices, issued invoices, issued books, then received books.
  InvoicePass(ctx, database, writer, year, types, "Iva_Igic_Soportado", "Facturas_a_pagar",
              books.received);
  InvoicePass(ctx, database, writer, year, types, "Iva_Igic_Repercutido", "Facturas_a_cobrar",
              books.issued);
  BookPass(ctx, database, writer, year, types, "Libro_iva_sin_factura_repercutido", books.issued,
           choices.by_type);
  BookPass(ctx, database, writer, year, types, "Libro_iva_sin_factura_soportado", books.received,
           choices.by_type);
}

}  // namespace xfer::abacor2000
