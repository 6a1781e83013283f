// The fiscal years of a Tinfor journal.
//
// Every journal record carries its fiscal year as a 3-byte packed year. One Tabulon company is
// made per year found, in the order of the year's first appearance in the journal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "converters/tinfor/tinfor_source.h"
#include "store/user_port.h"

namespace xfer::tinfor {

struct FiscalYear {
  int value = 0;     // as decoded: 1998, 2003
  std::string text;  // two characters: "98", "03"

  // The two characters that open a stored date of this year: "98", or "A3" for 2003 (the century
  // letter from 2000 on). A year that does not carry its century (below 1000) is placed by
  // `pivot`: two-digit years below it are taken from 2000 on.
  std::string DatePrefix(std::string_view pivot) const;
};

// Decodes packed year fields, once per byte pattern.
class YearDecoder {
 public:
  // The decoded value of a 3-byte year field. REQUIRES: field.size() == 3.
  int Value(std::string_view field) {
    const auto byte = [&](std::size_t i) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(field[i]));
    };
    const std::uint32_t key = byte(0) << 16 | byte(1) << 8 | byte(2);
    return key == last_key_ ? last_value_ : Decode(key, field);
  }

 private:
  int Decode(std::uint32_t key, std::string_view field);

  std::unordered_map<std::uint32_t, int> values_;
  std::uint32_t last_key_ = 0xFFFFFFFF;  // the pattern of the previous call, most often repeated
  int last_value_ = 0;
};

// The years of the journal of `company`, each decoded year once, in the order of first
// appearance. Shows the status "Analizando Diario (N Regs.)" and moves the gauge. A journal
// without records gives no year.
// Records that are not live (deleted lines) take no part.
// REQUIRES: the journal exists (the caller reports a missing one).
std::vector<FiscalYear> ScanYears(const TinforCompany& company, UserPort& port);

// The year whose two-digit text is the last two digits of `calendar_year` (today's year when no
// journal year is found).
FiscalYear YearOf(int calendar_year);

}  // namespace xfer::tinfor
