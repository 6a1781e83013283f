#include "converters/contaplus/contaplus_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "store/codecs.h"

namespace xfer::contaplus {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ContaPlusDate(std::string_view fecha) {
  std::string date(fecha.substr(std::min<std::size_t>(2, fecha.size()), 6));
  if (fecha.substr(0, 2) == "20" && !date.empty() && IsDigit(date[0])) {
    date[0] = static_cast<char>('A' + (date[0] - '0'));
  }
  return date;
}

std::string EntryNumber(std::string_view digits) {
  const std::string text = "000000" + std::string(digits);
  return text.substr(text.size() - 6);
}

std::string PlainNumber(double value) {
  char text[64];
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    const auto end = std::to_chars(text, text + sizeof text, static_cast<long long>(value)).ptr;
    return std::string(text, end);
  }
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

std::string DepartmentCode(double value) {
  const double rounded = std::round(value);
  if (rounded >= 0 && rounded < 1000) return ZeroPadded(static_cast<int>(rounded), 3);
  char text[32];
  std::snprintf(text, sizeof text, "%03.0f", rounded);
  return text;
}

bool ConvertibleCode(std::string_view code) {
  return !code.empty() && IsDigit(code[0]) && code.find('\0') == std::string_view::npos;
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
