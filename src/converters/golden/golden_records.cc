/*
 * Cuts Golden++ account, movement, additional-data and VAT records into field views and numbers.
 * VAT records differ both by layout and by invoice kind. Their numeric fields are found through a
 * table indexed first by layout, then by whether the invoice is issued.
 */
#include "converters/golden/golden_records.h"

#include "store/codecs.h"

namespace xfer::golden {

namespace {

// Callers must pass records at least offset + 4 bytes long, which the minimum lengths of the
// layouts provide.
std::int32_t LongAt(std::string_view record, std::size_t offset) {
  return UnpackLong(record.substr(offset, 4));
}

// Where the fields of one kind of invoice lie in one VAT layout.
struct IvasPlaces {
  std::size_t total;
  std::size_t invoice;
  std::size_t invoice_width;  // 0: a 4-byte integer
  std::size_t bases;          // base 1; base 2 follows 4 bytes later, and so rates and VAT
  std::size_t rates;
  std::size_t vats;
};

// By layout, then received (0) and issued (1).
constexpr IvasPlaces kIvasPlaces[2][2] = {
    {{182, 197, 13, 240, 256, 272}, {182, 190, 6, 248, 264, 280}},  // "Formato Iva 1"
    {{90, 94, 12, 108, 124, 140}, {90, 98, 0, 106, 118, 130}},      // "Formato Iva 2"
};

}  // namespace

GoldenRecordLayout IvasLayout(VatLayout layout) {
  // Each minimum is where the last field of its layout ends: layout 1's last VAT amount at 284
  // ends at 288, and layout 2's at 144 ends at 148.
  return {.key_offset = 0, .min_length = layout == VatLayout::kFormat1 ? std::size_t{288} : 148};
}

CuenRecord ParseCuen(std::string_view r) { return {r.substr(0, 9), r.substr(10, 35)}; }

MoviRecord ParseMovi(std::string_view r) {
  return {r.substr(2, 4),   r.substr(7, 9), r.substr(17, 6),
          r.substr(24, 30), r[55],          UnpackDouble(r.substr(56, 8))};
}

AuxiRecord ParseAuxi(std::string_view r) {
  return {r.substr(0, 9),    r.substr(18, 40),  r.substr(59, 5),   r.substr(65, 35),
          r.substr(101, 30), r.substr(132, 23), r.substr(158, 14), r.substr(173, 14)};
}

IvasRecord ParseIvas(std::string_view r, VatLayout layout) {
  // Only type "E" means issued; any other type byte reads as received.
  IvasRecord vat{.issued = r[0] == 'E',
                 .first_date = r.substr(1, 6),
                 .entry = r.substr(8, 6),
                 .second_date = r.substr(15, 6),
                 .account = r.substr(22, 9),
                 .tax_number = r.substr(32, 12),
                 .name = r.substr(45, 33)};
  // For example, layout 2 issued selects {90, 98, 0, 106, 118, 130}, so the invoice is the integer
  // at 98 and the second base sits at 110.
  const IvasPlaces& at = kIvasPlaces[layout == VatLayout::kFormat1 ? 0 : 1][vat.issued ? 1 : 0];
  vat.total = LongAt(r, at.total);
  // Text invoices are converted from DOS text into a new string, unlike the view fields. Integer
  // invoices become decimal text, such as "1234".
  vat.invoice = at.invoice_width > 0 ? DosToWindowsText(r.substr(at.invoice, at.invoice_width))
                                     : std::to_string(LongAt(r, at.invoice));
  // Each line's fields lie 4 bytes after the previous line's: base 1 at bases, base 2 at bases +
  // 4.
  for (std::size_t i = 0; i < 2; ++i) {
    vat.lines[i] = {LongAt(r, at.bases + 4 * i), LongAt(r, at.rates + 4 * i),
                    LongAt(r, at.vats + 4 * i)};
  }
  return vat;
}

}  // namespace xfer::golden
