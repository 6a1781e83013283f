// The journal pass of the converters whose source journal holds one line per record, with a side
// and its amounts: EXTRA filled from the source, and the header's month and year set from the
// last line written.
//
// Every record read is a journal line of the company's tally, with the amounts and the account the
// reader found; a line is then left out (and counted on the tally under its reason) when its
// account does not start with a digit, when it has no valid date or when its side is neither debit
// nor credit.
// A debit line carries the debit amount; a credit line minus the credit amount; a line of either
// side whose other amount is not 0 gives a second line for it, so no amount is lost. Every line
// is of TipoApunte "1". When a line was written, the header's first month and fiscal year (two
// digits) become those of the last line written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "frame/source_pass.h"
#include "store/codecs.h"
#include "store/company_build.h"

namespace xfer {

enum class Side { kDebit, kCredit, kUnknown };

// The side of a source side character: `debit`, `credit` or any other.
inline Side SideOf(char side, char debit, char credit) {
  return side == debit ? Side::kDebit : side == credit ? Side::kCredit : Side::kUnknown;
}

// One journal line, as a reader finds it in a source record. The strings keep their storage from
// one record to the next.
struct JournalLine {
  std::string_view account;
  CalendarDay date;    // year 0: the record holds no valid date (or none from 1900 to 2099)
  std::string entry;   // Asiento, six digits
  std::string text;    // Concepto, Windows-1252
  Side side = Side::kUnknown;
  double debit = 0;    // as read; a line of unknown side keeps its amount here
  double credit = 0;
  std::size_t text_width = 0;  // set by the pass: the width of Concepto, that texts may fit it

  // A source line of one amount and a side: the amount is the side's (the debit's when the side
  // is unknown).
  void SetAmount(Side line_side, double amount) {
    side = line_side;
    (side == Side::kCredit ? credit : debit) = amount;
  }
};

// Fills `line` from `record`.
using JournalReader = std::function<void(std::string_view record, JournalLine& line)>;

// Fills (empties first) EXTRA of `company` from `pass`, the records read counted on the
// company's tally under `source_name`. Returns the lines written.
std::int64_t ConvertJournalLines(CompanyBuild& company, SourcePass& pass,
                                 const std::string& source_name, const JournalReader& reader);

// The calendar day of `day`.`month`.`year` when it is one from 1 January 1900 to 31 December 2099
// (the stored dates' range); year 0 otherwise.
CalendarDay ValidDay(int year, int month, int day);

}  // namespace xfer
