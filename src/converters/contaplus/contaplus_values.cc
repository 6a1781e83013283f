/*
 * Formats ContaPlus department numbers, splits town texts into postal code and place, and maps
 * company codes to Tabulon codes.
 */
#include "converters/contaplus/contaplus_values.h"

#include <cmath>
#include <cstdio>

#include "store/codecs.h"

namespace xfer::contaplus {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string DepartmentCode(double value) {
  const double rounded = std::round(value);
  // Rounded values from 0 to 999 are padded to three digits, so 6.6 gives "007". Other values
  // print with at least three characters: 1234 gives "1234" and -5 gives "-05".
  if (rounded >= 0 && rounded < 1000) return ZeroPadded(static_cast<int>(rounded), 3);
  char text[32];
  std::snprintf(text, sizeof text, "%03.0f", rounded);
  return text;
}

std::pair<std::string_view, std::string_view> SplitTown(std::string_view poblacion) {
  if (!poblacion.empty() && IsDigit(poblacion[0])) {
    const std::size_t blank = poblacion.find(' ');
    if (blank != std::string_view::npos) {
      return {poblacion.substr(0, blank + 1), poblacion.substr(blank + 1)};
    }
  }
  return {{}, poblacion};
}

std::string TabulonCodeOf(std::string_view code) {
  if (code == "00") return "99";
  if (code.size() == 1 && IsDigit(code[0])) return "0" + std::string(code);
  if (code.size() == 2 && IsDigit(code[0]) && IsDigit(code[1])) return std::string(code);
  return {};
}

}  // namespace xfer::contaplus
