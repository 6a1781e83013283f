// The level structure of a Golden Windows chart, from the code lengths of its group accounts and
// of its subaccounts.
//
// G lists the group lengths from 1 to 10 present, in increasing order, as decimal text ("1234");
// S the subaccount lengths likewise. With more than three subaccount lengths, S keeps its last
// four characters when some subaccount has 10 digits; otherwise the shortest subaccounts are
// widened: every code of the first length is written with zeros on the left up to the second
// length, and S keeps its last three characters ("4789" widens 4 to 7 and keeps "789").
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace xfer::golden_win {

struct ChartShape {
  std::string groups;       // G: header bytes 25-29
  std::string subaccounts;  // S: header bytes 30-33
  bool widening = false;
  int short_length = 0;  // when widening: the length widened
  int next_length = 0;   // and the length it is widened to

  // The group level of a code length: its position within G (1 for the shortest), 0 when absent.
  int LevelOf(std::size_t length) const;

  // `code` trimmed, widened when it has the short length.
  std::string Widened(std::string_view code) const;
};

ChartShape ShapeOf(const std::set<int>& group_lengths, const std::set<int>& subaccount_lengths);

}  // namespace xfer::golden_win
