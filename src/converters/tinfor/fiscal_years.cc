/*
 * Finds the fiscal years of a Tinfor journal and gives their date prefixes. ScanYears runs one
 * pass over the journal file and decodes the packed year of each live record through a
 * YearDecoder. The decoder keeps each byte pattern's value and the last pattern seen. Each value
 * is kept once, in order of first appearance.
 */
#include "converters/tinfor/fiscal_years.h"

#include <algorithm>

#include "store/packed_decimal.h"
#include "converters/tinfor/tinfor_records.h"

namespace xfer::tinfor {

std::string FiscalYear::DatePrefix(std::string_view pivot) const {
  std::string prefix = text;
  const bool has_century = value >= 1000;
  // A year with its century is decided by value alone. A two-digit year is compared as text with
  // the pivot: with pivot "50", "03" < "50" counts as 2003.
  const bool from_2000 = has_century ? value >= 2000 : prefix < pivot;
  if (from_2000 && prefix[0] >= '0' && prefix[0] <= '9')
    prefix[0] = static_cast<char>(prefix[0] - '0' + 'A');
  return prefix;
}

int YearDecoder::Decode(std::uint32_t key, std::string_view field) {
  auto found = values_.find(key);
  // The packed field is decoded only the first time its key appears; emplace then returns the new
  // entry.
  if (found == values_.end()) found = values_.emplace(key, PackedYearValue(field)).first;
  last_key_ = key;
  last_value_ = found->second;
  return last_value_;
}

std::vector<FiscalYear> ScanYears(const TinforCompany& company, UserPort& port) {
  std::vector<FiscalYear> years;
  TinforPass journal(port, company, kAsie);
  if (!journal.Begin("Analizando Diario (" + std::to_string(journal.total()) + " Regs.)")) {
    return years;
  }
  YearDecoder decoder;
  const auto take_year = [&](std::string_view record) {
    const AsieRecord line = ParseAsie(record);
    if (!line.live) return;
    const int value = decoder.Value(line.year);
    const auto same = [value](const FiscalYear& year) { return year.value == value; };
    // none_of scans the years found so far, so a value is added only on its first appearance.
    if (std::none_of(years.begin(), years.end(), same)) years.push_back({value, YearText(value)});
  };
  journal.Run({take_year});
  return years;
}

FiscalYear YearOf(int calendar_year) { return {calendar_year, YearText(calendar_year)}; }

}  // namespace xfer::tinfor
