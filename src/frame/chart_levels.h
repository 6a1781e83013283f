// The digit levels of a chart of accounts, from the lengths of its codes.
//
// Every code length present in the chart is a level: the lengths in increasing order get the
// levels 1, 2, 3, ...; the longest length gets level 0 instead, the subaccount level. The header
// of the company lists the group level lengths, shortest first ("1234" for codes of 1, 2, 3, 4
// and 9 digits), and the subaccount length.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace xfer {

// True when the first character is a digit "0" to "9": account codes count only then.
bool StartsWithDigit(std::string_view text);

// The length of a chart code without its blanks at either end.
int CodeLength(std::string_view code);

class ChartLevels {
 public:
  static constexpr int kMaxLength = 10;

  // Counts one code of `length` (1 to kMaxLength; others are ignored).
  void Count(int length);

  // The level text of codes of `length`: "0" for the longest length, "1", "2", ... for the
  // group levels; empty for a length that no code has.
  std::string LevelText(int length) const;

  // The level text of codes of `length` when every length counted is a group level (a chart
  // whose subaccounts are counted apart): "1" for the shortest length, "2", ...; empty for a
  // length that no code has.
  std::string GroupLevelText(int length) const;

  // Header bytes 25-29: the group level lengths, one digit each, shortest first, blank-padded;
  // "234  " when no code was counted.
  std::string GroupLengths() const;

  // Header bytes 30-33: "00" and the longest length, left-justified ("009 "); the default
  // "0010" when no code was counted.
  std::string AccountLength() const;

  // The lengths counted, as decimal numbers in increasing order, at most the first `at_most`
  // of them ("3410" for codes of 3, 4 and 10 digits); empty when none.
  std::string Lengths(int at_most = kMaxLength) const;

  // The longest length counted, 0 when none.
  int longest() const;

 private:
  std::array<std::int64_t, kMaxLength + 1> count_{};
};

}  // namespace xfer
