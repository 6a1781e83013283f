/*
 * Turns the sets of group and subaccount code lengths into the header's length texts and decides
 * whether the shortest subaccounts are widened. ShapeOf builds the shape once. LevelOf then grades
 * a code length by its place in the group text, and Widened pads short subaccount codes on the
 * left with zeros.
 */
#include "converters/golden_win/chart_shape.h"

#include "platform/text_trim.h"

namespace xfer::golden_win {

namespace {

// A std::set iterates in increasing order, so {2, 4, 10} gives "2410". Lengths outside 1 to 10 are
// dropped.
std::string LengthsText(const std::set<int>& lengths) {
  std::string text;
  for (const int length : lengths) {
    if (length >= 1 && length <= 10) text += std::to_string(length);
  }
  return text;
}

}  // namespace

// A character search in G: with "1234", length 3 is found at 2 and gives level 3.
int ChartShape::LevelOf(std::size_t length) const {
  const std::size_t at = groups.find(std::to_string(length));
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// With short length 4 and next length 7, "4300" gives "0004300". Codes of other lengths come back
// only trimmed.
std::string ChartShape::Widened(std::string_view code) const {
  const std::string_view trimmed = TrimBlanks(code);
  if (!widening || static_cast<int>(trimmed.size()) != short_length) return std::string(trimmed);
  return std::string(static_cast<std::size_t>(next_length - short_length), '0') +
         std::string(trimmed);
}

ChartShape ShapeOf(const std::set<int>& group_lengths, const std::set<int>& subaccount_lengths) {
  ChartShape shape{LengthsText(group_lengths), LengthsText(subaccount_lengths)};
  std::set<int> counted;
  for (const int length : subaccount_lengths) {
    if (length >= 1 && length <= 10) counted.insert(length);
  }
  // `counted` uses the same filter as LengthsText, so it holds as many lengths as S lists.
  if (counted.size() > 3) {
    std::string& s = shape.subaccounts;
    // {3, 4, 5, 6, 10} gives "345610", which keeps "5610".
    if (counted.contains(10)) {
      s = s.substr(s.size() - 4);
    } else {
      // Without 10, every length is one character, so the first two characters are the two
      // shortest lengths. "4789" gives 4 widened to 7.
      shape.widening = true;
      shape.short_length = s[0] - '0';
      shape.next_length = s[1] - '0';
      s = s.substr(s.size() - 3);
    }
  }
  return shape;
}

}  // namespace xfer::golden_win
