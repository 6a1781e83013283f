/*
 * Turns each VatLine into one IVA01 record through the RecordBuilder, numbering the lines of every
 * book separately from 1 in the order they are added.
 */
#include "frame/vat_register.h"

#include "store/target_fields.h"

namespace xfer {

void VatRegister::Add(const VatLine& line) {
  const std::string date = StoredDate(line.date.year, line.date.month, line.date.day);
  // The book character is read as unsigned char, so every char value indexes one of the 256
  // counters.
  std::int64_t& number = last_number_[static_cast<unsigned char>(line.book)];
  // A new invoice takes the next number; a same-invoice line repeats it. A same-invoice line on a
  // book with no number yet still gets 1. Example for book 'R': new, same, new gives 1, 1, 2.
  if (!line.same_invoice || number == 0) ++number;
  records_.SetText(iva01::kCuenta, line.account);
  records_.SetText(iva01::kNombre, line.name);
  records_.SetText(iva01::kCif, line.tax_number);
  records_.SetText(iva01::kFactura, line.invoice);
  records_.SetDouble(iva01::kBase, line.base);
  records_.SetText(iva01::kTipoIva, line.vat_type);
  records_.SetText(iva01::kAsiento, line.entry);
  records_.SetText(iva01::kLibro, std::string_view(&line.book, 1));
  records_.SetText(iva01::kFecha, date);
  records_.SetText(iva01::kCuentaIva, line.vat_account);
  records_.SetText(iva01::kRegistro, ZeroPadded(number, 10));
  records_.SetSingle(iva01::kPorcIva, static_cast<float>(line.rate));
  records_.SetSingle(iva01::kPorcRe, 0);
  // With no total given, base 100 and VAT amount 16 give 116.
  records_.SetDouble(iva01::kTotal, line.total.value_or(line.base + line.amount));
  records_.SetText(iva01::kCodigo, "00");
  records_.SetDouble(iva01::kCuotaIva, line.amount);
  records_.SetDouble(iva01::kCuotaRe, 0);
  records_.SetText(iva01::kFecha2, date);
  records_.Add();
}

}  // namespace xfer
