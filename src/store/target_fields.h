// The Tabulon tables the converters write, and the numbers of their fields.
//
// A converter addresses a target field by its logical field number (PLANC by field position; its
// first fields have the same position and logical number), never by a bare number:
//
//   OpenTable(context, 2, kExtra, false);
//   RecordBuilder extra(context, 2);
//   extra.SetText(extra::kDebeHaber, "2");
//   extra.SetDouble(extra::kImporte, -100.0);
//
// Each table has a namespace named after it, holding one unscoped enum whose entries carry the
// Spanish names of the table definitions; they convert to int, so every routine that takes a
// field number takes them as they are. Only the fields the converters and the balance
// recalculation use are named: a Tabulon installation's definitions may hold others, or lack them.
//
// Kinds of content: a text is left-justified and padded with blanks; a date is the stored date
// YYMMDD (a century letter in place of the first digit for the 2000s); amounts are packed 8-byte
// doubles and rates 4-byte singles. A field a converter does not set holds blanks.
#pragma once

#include <optional>
#include <string_view>

namespace xfer {

// Table names: a table T of company cc is the data file T + cc + ".QXd", its index T + cc + ".QXC"
// and its definition T + ".QXa".
inline constexpr std::string_view kPlanc = "PLANC";  // chart of accounts
inline constexpr std::string_view kExtra = "EXTRA";  // journal lines
inline constexpr std::string_view kDatos = "DATOS";  // address data of accounts
inline constexpr std::string_view kIva01 = "IVA01";  // VAT register lines
inline constexpr std::string_view kEfect = "EFECT";  // bills receivable and payable
inline constexpr std::string_view kInmov = "inmov";  // fixed assets
// The location list is the text file kUbica + cc + ".QXG", not a table.
inline constexpr std::string_view kUbica = "UBICA";

// PLANC: one record per account, filled by field position.
namespace planc {
enum Field : int {
  kCuenta = 1,  // account code
  kTitulo = 2,  // account name
  kNivel = 3,   // "0" subaccount, "1", "2", ... group levels by increasing code length
  // The balance block: 15 debit balances (periods 0 to 14) from kDebe00 on, then 15 credit
  // balances from kHaber00 on, contiguous doubles. Written only by the balance recalculation.
  kDebe00 = 12,
  kHaber00 = 13,
};
}  // namespace planc

// EXTRA: one record per debit or credit line of the journal.
namespace extra {
enum Field : int {
  kFecha = 1,      // date of the entry
  kCuenta = 2,     // account of the line
  kAsiento = 3,    // entry number, six digits; "000000" for the opening entry
  kConcepto = 4,   // text of the line
  kDebeHaber = 5,  // "1" debit, "2" credit
  kImporte = 6,    // amount, negated on a credit line
  kMarca = 7,      // written blank
  // "1" ordinary line, "A" opening entry, "B" and "C" the two closing periods.
  kTipoApunte = 8,
  kDepartamento = 14,  // department of the line, three digits
};

// The balance period a line's kind (the first byte of kTipoApunte) gives: "A" 0, "B" 13, "C" 14;
// none for the other kinds, whose period is the month of their date.
constexpr std::optional<int> PeriodOfKind(char kind) {
  switch (kind) {
    case 'A':
      return 0;
    case 'B':
      return 13;
    case 'C':
      return 14;
    default:
      return std::nullopt;
  }
}
}  // namespace extra

// DATOS: one record per account that has address data.
namespace datos {
enum Field : int {
  kCuenta = 1,  // account code
  kNombre = 2,
  kCif = 3,        // tax identification number
  kDomicilio = 4,  // street address
  kCodPostal = 5,
  kPoblacion = 6,  // town
  kProvincia = 7,
  kTexto1 = 10,  // further texts copied unchanged from the source
  kTexto2 = 11,
  kTexto3 = 14,
};
}  // namespace datos

// IVA01: one record per VAT line; the lines of one invoice share kRegistro.
namespace iva01 {
enum Field : int {
  kCuenta = 1,     // account of the customer or supplier
  kNombre = 2,     // name of the customer or supplier
  kCif = 3,        // tax identification number
  kReservado = 4,  // written blank
  kFactura = 5,    // invoice number
  kBase = 6,       // taxable base
  // Two digits: the VAT type (01 to 20) of the VAT-type file with the line's rates, "00" for none.
  kTipoIva = 7,
  kAsiento = 8,      // number of the related entry, "000000" when none
  kCuentaIva = 9,    // account the VAT amount is booked under
  kLibro = 10,       // VAT book: "R" issued, "S" received, "T" and "C" two further books
  kFecha = 11,       // invoice date
  kRegistro = 12,    // register number within the book, ten digits
  kPorcIva = 13,     // VAT rate in percent
  kPorcRe = 14,      // surcharge rate in percent
  kTotal = 15,       // base plus VAT
  kCodigo = 16,      // written as "00"
  kCuotaIva = 17,    // VAT amount
  kCuotaRe = 18,     // surcharge amount
  kMarca = 19,       // written blank
  kReservado2 = 20,  // written blank
  kFecha2 = 21,      // a second date of the invoice (its posting date), else the invoice date
};
}  // namespace iva01

// EFECT: one record per bill; the fields after kImporte are written blank.
namespace efect {
enum Field : int {
  kVencimiento = 1,  // due date
  kCuenta = 2,       // account of the customer or supplier
  kTitulo = 3,       // name of that account in PLANC, blank when the chart lacks it
  kConcepto = 4,     // text of the bill
  kCartera = 5,      // portfolio code, as the source gives it
  kImporte = 6,      // amount of the bill
};
}  // namespace efect

// inmov: one record per fixed asset.
namespace inmov {
enum Field : int {
  kCodigo = 1,  // three-digit asset group and a six-digit counter within the group
  kDescripcion = 2,
  kReferencia = 3,       // written blank
  kProveedor = 4,        // written blank
  kCuentaInmov = 5,      // ledger account of the asset
  kCuentaAmort = 6,      // account of the accumulated amortisation
  kCuentaGasto = 7,      // account of the amortisation expense
  kPeriodos = 8,         // written as "12"
  kUbicacion = 9,        // written blank
  kTipo = 10,            // "I" intangible, "M" tangible
  kClase = 11,           // two-digit class within the kind
  kSubcuenta = 12,       // last three characters of the source account
  kFactura = 13,         // written blank
  kAnos = 14,            // whole years of useful life, as text
  kMeses = 15,           // further months of useful life, as text
  kCoeficiente = 16,     // amortisation rate in percent
  kMetodo = 17,          // written as "1"
  kValor = 18,           // acquisition value
  kResidual = 19,        // written as 0
  kAmortizado = 20,      // written as 0
  kAmortEjercicio = 21,  // written as 0
  kFecha1 = 22,          // first date of the asset
  kFecha2 = 23,          // second date of the asset
  kSerie = 24,           // written blank
  kSituacion = 25,       // written blank
  kFecha3 = 26,          // third date of the asset
  kNotas = 27,           // free text of the asset
  kBaja = 28,            // written as 0
  kCentro = 29,          // written blank
  kProyecto = 30,        // written blank
  kPorcAmort2 = 31,      // written as 0
  kPorcAmort3 = 32,      // written as 0
};
}  // namespace inmov

}  // namespace xfer
