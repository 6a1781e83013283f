#include "converters/microfusion/microfusion_files.h"

#include "frame/journal_pass.h"

namespace xfer::microfusion {

namespace {

// The number of the two or four digits at `at`; -1 when one is not a digit.
int Digits(std::string_view field, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (i >= field.size() || field[i] < '0' || field[i] > '9') return -1;
    value = value * 10 + (field[i] - '0');
  }
  return value;
}

}  // namespace

CalendarDay DayOf(std::string_view field) {
  return ValidDay(Digits(field, 6, 4), Digits(field, 3, 2), Digits(field, 0, 2));
}

std::string SiblingExport(const std::string& chart, char letter) {
  const std::size_t name_at = chart.find_last_of("/\\") + 1;  // npos + 1 is 0
  std::string path = chart;
  if (path.size() - name_at >= 7) path[path.size() - 7] = letter;
  return path;
}

}  // namespace xfer::microfusion
