// ConvertIva: the VAT book of one year.
#include <map>

#include "store/packed_decimal.h"
#include "converters/tinfor/tinfor_records.h"
#include "converters/tinfor/tinfor_steps.h"
#include "converters/tinfor/tinfor_values.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/record_builder.h"
#include "store/target_fields.h"
#include "store/vat_rate_table.h"

namespace xfer::tinfor {

namespace {

// The Tabulon book of a Tinfor book: "1" received invoices, "2" issued, "3" and "4" the two
// further books; empty for any other.
std::string_view BookLetter(char book) {
  // Returns an empty view for any byte outside '1' to '4'.
  switch (book) {
    case '1':
      return "S";
    case '2':
      return "R";
    case '3':
      return "T";
    case '4':
      return "C";
    default:
      return {};
  }
}

}  // namespace

std::int64_t ConvertIva(CompanyBuild& company, const TinforCompany& source,
                        const FiscalYear& year) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kIva01);
  TinforPass liva(context.port, source, kLiva);
  if (!liva.Begin("Convertiendo IVA (" + std::to_string(liva.total()) + " Regs.)")) {
    return company.EndFill(fill);
  }
  const VatRateTable rates = VatRateTable::Read(context.program_folder);
  // Keys are the literals BookLetter returns, so the views stay valid. Each mapped book counts
  // from 1 on its own.
  std::map<std::string_view, std::int64_t> counters;  // per book, from 1 in every company
  // A record in an unmapped book reuses the register number of the last mapped record, or ten
  // zeros if there is none yet.
  std::string last_register = ZeroPadded(0, 10);
  RecordBuilder iva(context, fill.slot());
  // These fields are the same on every record, so they are set once before the pass.
  iva.SetText(iva01::kAsiento, "000000");
  iva.SetText(iva01::kCuentaIva, "");  // no liva field holds the VAT account
  iva.SetSingle(iva01::kPorcRe, 0);
  iva.SetText(iva01::kCodigo, "00");
  iva.SetDouble(iva01::kCuotaRe, 0);
  liva.Run({[&](std::string_view bytes) {
    const LivaRecord record = ParseLiva(bytes);
    if (!record.live) return;
    const std::string digits = std::to_string(PackedNumber(record.date));
    // Drops the first two digits and compares the next two with year.text. A number 20230415 gives
    // "230415", compared as "23".
    const std::string date_text = digits.size() > 2 ? digits.substr(2) : std::string();
    if (date_text.substr(0, 2) != year.text) return;
    const std::string date = StoredDateOf(PackedNumber(record.date));
    std::string book;
    std::string register_number;
    // Writes one IVA01 record for each line with a non-zero base.
    for (const LivaLine& line : record.lines) {
      const std::int64_t base = PackedNumber(line.base);
      if (base == 0) continue;
      // The book and register number are fixed at a record's first non-zero line, so all its lines
      // share them. A record whose bases are all zero uses no number.
      if (book.empty()) {
        const std::string_view letter = BookLetter(record.book);
        book = letter.empty() ? std::string(1, record.book) : std::string(letter);
        if (!letter.empty()) last_register = ZeroPadded(++counters[letter], 10);
        register_number = last_register;
      }
      const std::int64_t amount = PackedNumber(line.amount);
      const double rate = PackedRate(line.rate);
      iva.SetText(iva01::kCuenta, record.account);
      iva.SetText(iva01::kNombre, record.name);
      iva.SetText(iva01::kCif, record.tax_number);
      iva.SetText(iva01::kFactura, TrimBlanks(record.invoice));
      iva.SetDouble(iva01::kBase, static_cast<double>(base));
      iva.SetText(iva01::kTipoIva, rates.FindByRate(rate));
      iva.SetText(iva01::kLibro, book);
      iva.SetText(iva01::kFecha, date);
      iva.SetText(iva01::kRegistro, register_number);
      iva.SetSingle(iva01::kPorcIva, static_cast<float>(rate));
      // Total is the base plus the VAT amount, both as stored integers.
      iva.SetDouble(iva01::kTotal, static_cast<double>(base + amount));
      iva.SetDouble(iva01::kCuotaIva, static_cast<double>(amount));
      iva.SetText(iva01::kFecha2, date);
      iva.Add();
    }
  }});
  return company.EndFill(fill, iva);
}

}  // namespace xfer::tinfor
