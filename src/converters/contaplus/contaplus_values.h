// How single ContaPlus values become Tabulon values.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace xfer::contaplus {

// The stored date of a dBase date "YYYYMMDD": characters 3 to 8, with the century letter in place
// of the tens digit of the year from 2000 on ("20030715" gives "A30715", "19991231" "991231").
std::string ContaPlusDate(std::string_view fecha);

// The last six characters of "000000" followed by `digits` ("12" gives "000012").
std::string EntryNumber(std::string_view digits);

// A number written without blanks: whole numbers without decimals ("12", "-3"), others with
// their decimals ("12.5").
std::string PlainNumber(double value);

// The department of a journal line as three digits ("007").
std::string DepartmentCode(double value);

// A ContaPlus account code the chart and address data take: no NUL byte, and a digit first.
bool ConvertibleCode(std::string_view code);

// POBLACION split into postal code and town: a text starting with a digit gives the text up to
// and including its first blank as postal code and the rest as town; any other text (or one
// without a blank) gives an empty postal code and the whole text as town.
std::pair<std::string_view, std::string_view> SplitTown(std::string_view poblacion);

// The Tabulon code of a ContaPlus company code: "00" (which Tabulon does not take) becomes "99", a
// single digit gets a leading zero, other two-digit codes stay. Empty for any other code.
std::string TabulonCodeOf(std::string_view contaplus_code);

}  // namespace xfer::contaplus
