/*
 * Turns single Clave values into Tabulon ones: company codes, journal texts and the VAT type of a
 * register line.
 */
#include "converters/clave/clave_values.h"

#include <cmath>

#include "frame/dbf_table.h"
#include "store/codecs.h"

namespace xfer::clave {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string TabulonCodeOf(std::string_view code) {
  // "5" gives "05"; "0" reads as 0, so it falls through and gets an empty result.
  if (code.size() == 1 && DbfNumber(code) != 0) return "0" + std::string(code);
  // Two digits stand as they are, so "07" stays "07" and "00" reaches the run's "00" handling.
  if (code.size() == 2 && IsDigit(code[0]) && IsDigit(code[1])) return std::string(code);
  return {};
}

std::string Clean(std::string_view text) {
  std::string cleaned(text);
  for (char& c : cleaned) {
    // The test is on the unsigned byte, so characters at 128 and above are kept.
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return cleaned;
}

std::string VatType(double vat_rate, double surcharge_rate) {
  // The VAT rate wins whenever it is above 0; otherwise the surcharge rate is used.
  const double rate = vat_rate > 0 ? vat_rate : surcharge_rate;
  if (rate <= 0) return "01";
  // Rounded to the nearest whole number: rates 7.0 and 1.0 give "07", rates 0 and 1.4 give "01",
  // and 21.5 gives "22".
  return ZeroPadded(std::llround(rate), 2);
}

}  // namespace xfer::clave
