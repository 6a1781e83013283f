// How single ContaPlus values become Tabulon values (frame/source_values.h has the forms other
// converters share).
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace xfer::contaplus {

// The department of a journal line as three digits ("007").
std::string DepartmentCode(double value);

// POBLACION split into postal code and town: a text starting with a digit gives the text up to
// and including its first blank as postal code and the rest as town; any other text (or one
// without a blank) gives an empty postal code and the whole text as town.
std::pair<std::string_view, std::string_view> SplitTown(std::string_view poblacion);

// The Tabulon code of a ContaPlus company code: "00" (which Tabulon does not take) becomes "99", a
// single digit gets a leading zero, other two-digit codes stay. Empty for any other code.
std::string TabulonCodeOf(std::string_view contaplus_code);

}  // namespace xfer::contaplus
