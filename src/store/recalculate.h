// Rebuilding the balances of a company from its journal.
//
// Periods 0 to 14: 0 opening, 1-12 the months, 13 and 14 the closing periods. Each PLANC record
// holds a balance block of 30 doubles from the offset of logical field 12: debit of period i at
// byte 8 * i, credit of period i at byte 120 + 8 * i.
#pragma once

#include <optional>

#include "store/company_tally.h"
#include "store/store_context.h"
#include "store/target_fields.h"

namespace xfer {

// The period of a journal line: by its kind (EXTRA logical field 8) "A" 0, "B" 13, "C" 14;
// otherwise the month of its date (the stored date at `date`, characters 3-4); a month that is not
// "0d" or "1d" keeps `previous`, the period of the line before. Inline: it runs for every line.
inline int JournalPeriod(char kind, const char* date, int previous) {
  if (const std::optional<int> period = extra::PeriodOfKind(kind)) return *period;
  const char tens = date[2];
  const char units = date[3];
  if ((tens == '0' || tens == '1') && units >= '0' && units <= '9') {
    return (tens - '0') * 10 + (units - '0');
  }
  return previous;
}

// Rebuilds every balance block of PLANC from the lines of EXTRA:
//  - A line whose account (logical field 2) does not start with a digit is ignored.
//  - Its period: kind (logical field 8) "A" 0, "B" 13, "C" 14; otherwise the month of its date
//    (logical field 1, characters 3-4); a month that is not "0d" or "1d" keeps the previous
//    line's period.
//  - The amount (logical field 6) adds to the debit balance of its account and period when the
//    side (logical field 5) starts with "1", else to the credit balance, and to the debit or
//    credit sum of the journal.
//  - An account found by key 1 of PLANC becomes a subaccount (level "0"); an account not found is
//    added as "Cuenta inexistente", level "0", with InsertRecord.
//  - Lines that cannot reach a balance are skipped and counted in context.report: an account not
//    found that holds a byte 0, and a month above 14.
//  - Then the balances of the subaccounts are added into their groups, walking PLANC in key 1
//    order: a subaccount adds into the current group of each level k whose code equals its first
//    L(k) characters, L being the level lengths of header bytes 25-29. A group whose debit and
//    credit totals (each balance rounded to 4 decimals) are both 0 keeps zero balances.
//  - Header bytes 49-56 and 57-64 get the journal's debit and credit sums; the header is written.
// Returns the journal's lines as booked, by period, and the balances of PLANC's subaccounts (level
// "0") as written, by period and by account, each balance in hundredths.
// Memory grows with the number of accounts, not with the journal: EXTRA is read in blocks and
// each balance block is written once.
// REQUIRES: PLANC open with index in slot 1, EXTRA open with index in slot 2, the header channel
// open with its record in context.header.
struct RecalcTotals {
  TrialBalance journal;
  TrialBalance chart;
  CompanyTally::AccountTotals chart_accounts;  // each subaccount's debit and credit, all periods
};
RecalcTotals RecalculateCompany(StoreContext& context);

// The same totals of a company whose balances are not recalculated (they came with its chart):
// EXTRA's lines as RecalculateCompany would book them (account starting with a digit, a period
// from 0 to 14), and the balances of PLANC's subaccounts as they stand; nothing is written. A
// PLANC definition without a whole balance block gives no chart totals.
// REQUIRES: PLANC open in slot 1 and EXTRA in slot 2, with or without index.
RecalcTotals TotalsAsWritten(StoreContext& context);

}  // namespace xfer
