/*
 * Tallies code lengths in an array indexed by length, with index 0 never used. Every level and
 * header text is derived from which lengths have a nonzero count, so all counting must finish
 * before any text is asked for.
 */
#include "frame/chart_levels.h"

#include "platform/text_trim.h"

namespace xfer {

bool StartsWithDigit(std::string_view text) {
  return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

int CodeLength(std::string_view code) { return static_cast<int>(TrimBlanks(code).size()); }

void ChartLevels::Count(int length) {
  if (length >= 1 && length <= kMaxLength) ++count_[length];
}

int ChartLevels::longest() const {
  for (int length = kMaxLength; length >= 1; --length) {
    if (count_[length] > 0) return length;
  }
  return 0;
}

std::string ChartLevels::LevelText(int length) const {
  if (length == longest() && length > 0) return "0";
  return GroupLevelText(length);
}

std::string ChartLevels::GroupLevelText(int length) const {
  if (length < 1 || length > kMaxLength || count_[length] == 0) return {};
  int level = 0;
  // For codes of 3, 5 and 7 digits, length 5 has two present lengths up to it, giving "2".
  for (int l = 1; l <= length; ++l) {
    if (count_[l] > 0) ++level;
  }
  return std::to_string(level);
}

std::string ChartLevels::GroupLengths() const {
  // Lengths 1, 2, 3, 4 and 9 give "1234 "; the longest is left out as the subaccount length.
  if (longest() == 0) return "234  ";
  std::string lengths;
  for (int length = 1; length < longest(); ++length) {
    if (count_[length] > 0) lengths += std::to_string(length % 10);
  }
  lengths.resize(5, ' ');
  return lengths;
}

std::string ChartLevels::Lengths(int at_most) const {
  std::string lengths;
  for (int length = 1; length <= kMaxLength && at_most > 0; ++length) {
    if (count_[length] == 0) continue;
    lengths += std::to_string(length);
    --at_most;
  }
  return lengths;
}

std::string ChartLevels::AccountLength() const {
  if (longest() == 0) return "0010";
  // Longest 9 gives "009", padded to "009 "; longest 10 gives "0010" exactly.
  std::string text = "00" + std::to_string(longest());
  text.resize(4, ' ');
  return text;
}

}  // namespace xfer
