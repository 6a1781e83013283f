// How single Clave values become Tabulon values.
#pragma once

#include <string>
#include <string_view>

namespace xfer::clave {

// The Tabulon code of a Clave company code (without surrounding blanks): "0" followed by a single
// character whose value is not 0; a two-digit code as it stands ("00" is then taken to "99" by the
// run). Empty for any other code, which gets the first free code instead.
std::string TabulonCodeOf(std::string_view clave_code);

// `text` with every character below code 32 made a blank; the length does not change.
std::string Clean(std::string_view text);

// IVA01's VAT type of a line: the VAT rate as two digits ("16", "07"), else the surcharge rate,
// else "01" when both are 0.
std::string VatType(double vat_rate, double surcharge_rate);

}  // namespace xfer::clave
