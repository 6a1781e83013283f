// The chart of a Bastos company: the group accounts of the chart file and the subaccounts of the
// master file, written into PLANC of the first company of the run.
#pragma once

#include <string>

#include "frame/file_pass.h"
#include "store/company_build.h"

namespace xfer::bastos {

// The header fields the chart gives every company of the run.
struct ChartHeader {
  std::string level_lengths;   // bytes 25-29: the chart's code lengths, shortest first
  std::string account_length;  // bytes 30-33: the subaccount lengths, then "0000", cut to four
};

// Fills (empties first) PLANC of `company`:
//  - the chart file is read twice: first the length of every code is counted (a code counts when
//    its first byte is a digit; its bytes 0 and "-" are blanks, blanks at its ends dropped), each
//    length being a level "1", "2", ... from the shortest; then each account is written with the
//    code so cleaned, its name through DosToWindowsText, and the level of its length;
//  - then every subaccount of the master file, its number as decimal digits, with the chart's
//    level of its length, or level "0" when the chart has no code of that length, which is then a
//    subaccount length.
// An account whose name begins with a byte below 32 (an unused record) is left out, counted in the
// run's report; so is a chart record with a code that is not blank but does not start with a
// digit. Returns the header fields: level
// lengths "234  " when the chart has no code, account length "0000" when no subaccount has a
// length of its own.
ChartHeader ConvertBastosChart(CompanyBuild& company, FilePass& chart, FilePass& master);

}  // namespace xfer::bastos
