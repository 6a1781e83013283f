// The lines of a company's VAT register (IVA01) as converters read them from a source VAT book:
// each book numbers its invoices from 1 in the order written (Registro, ten digits); the amounts
// the source gives fill the rates, the VAT amount and the total.
//
//   TableFill& fill = company.Fill(kIva01);
//   VatRegister iva(context, fill.slot());
//   iva.Add({.account = ..., .book = 'R', .date = day, .base = 100, .rate = 16, .amount = 16});
//   company.EndFill(fill, iva.records());
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "store/codecs.h"
#include "store/record_builder.h"
#include "store/store_context.h"

namespace xfer {

struct VatLine {
  std::string_view account{};     // Cuenta
  std::string_view name{};        // Nombre
  std::string_view tax_number{};  // Cif
  std::string_view invoice{};     // Factura, as it is stored
  std::string_view entry{};       // Asiento
  char book = ' ';                // Libro
  CalendarDay date{};             // Fecha and Fecha2. REQUIRES: a valid day from 1900 to 2099
  double base = 0;
  double rate = 0;                   // VAT rate in percent
  double amount = 0;                 // VAT amount
  std::string_view vat_type = "00";  // TipoIva
  std::string_view vat_account{};    // CuentaIva
  std::optional<double> total{};     // Total; none: base plus VAT amount
  // Another line of the invoice of the book's last line: Registro that line's number again.
  bool same_invoice = false;
};

class VatRegister {
 public:
  // REQUIRES: IVA01 open without index in `slot` while the register is used.
  VatRegister(StoreContext& context, int slot) : records_(context, slot) {}

  // Adds `line`: Registro the next number of its book (unless the line is of the same invoice),
  // field 16 "00", PorcIva the rate, PorcRe 0, CuotaIva the VAT amount, CuotaRe 0, Fecha2 the
  // invoice date.
  void Add(const VatLine& line);

  RecordBuilder& records() { return records_; }

 private:
  RecordBuilder records_;
  std::array<std::int64_t, 256> last_number_{};  // by book
};

}  // namespace xfer
