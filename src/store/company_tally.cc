/*
 * The tally's arithmetic: amounts become exact hundredths, two-digit months become periods, trial
 * balances add per period, and source and skipped lines are totalled per period and per trimmed
 * account code.
 */
#include "store/company_tally.h"

#include <cmath>

namespace xfer {

// llround rounds halves away from zero: 0.125 gives 13 and -0.125 gives -13.
Cents ToCents(double amount) { return static_cast<Cents>(std::llround(amount * 100.0)); }

int MonthPeriod(std::string_view month) {
  // Only two digits with the first 0 or 1 pass; "13" then fails the range check and "00" gives 0,
  // so month text never yields the opening period.
  if (month.size() != 2 || month[0] < '0' || month[0] > '1' || month[1] < '0' || month[1] > '9') {
    return -1;
  }
  const int value = (month[0] - '0') * 10 + (month[1] - '0');
  return value >= 1 && value <= 12 ? value : -1;
}

void TrialBalance::Add(int period, Cents debit_amount, Cents credit_amount) {
  // Out-of-range periods are dropped silently; SourceLine still counts such a line, so it shows
  // only as a difference.
  if (period < 0 || period >= kPeriodCount) return;
  debit[static_cast<std::size_t>(period)] += debit_amount;
  credit[static_cast<std::size_t>(period)] += credit_amount;
}

void TrialBalance::Add(const TrialBalance& other) {
  for (int period = 0; period < kPeriodCount; ++period) {
    Add(period, other.debit[static_cast<std::size_t>(period)],
        other.credit[static_cast<std::size_t>(period)]);
  }
}

Cents TrialBalance::debit_total() const {
  Cents total = 0;
  for (const Cents amount : debit) total += amount;
  return total;
}

Cents TrialBalance::credit_total() const {
  Cents total = 0;
  for (const Cents amount : credit) total += amount;
  return total;
}

void CompanyTally::Read(const std::string& source, std::int64_t records) {
  // A linear search over a vector keeps the sources in the order first read.
  for (auto& [name, count] : read_) {
    if (name == source) {
      count += records;
      return;
    }
  }
  read_.emplace_back(source, records);
}

namespace {

void AddToAccount(CompanyTally::AccountTotals& totals, std::string_view account, Cents debit,
                  Cents credit) {
  // An empty or all-blank account leaves the line out of the per-account totals; "  4300 " is
  // totalled as "4300".
  const std::size_t first = account.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  account = account.substr(first, account.find_last_not_of(' ') - first + 1);
  auto found = totals.find(account);
  // The transparent comparator of AccountTotals lets find take the string_view; a string is built
  // only for a new account.
  if (found == totals.end()) found = totals.emplace(std::string(account), TrialBalance::Row{}).first;
  found->second.debit += debit;
  found->second.credit += credit;
}

}  // namespace

void CompanyTally::SourceLine(int period, Cents debit, Cents credit, std::string_view account) {
  source_.Add(period, debit, credit);
  ++source_lines_;
  AddToAccount(source_accounts_, account, debit, credit);
}

void CompanyTally::SkipLine(RunReport& report, const std::string& reason, int period, Cents debit,
                            Cents credit, std::string_view account) {
  report.Skip(reason);
  // The first skip under a reason creates its entry with zero lines and amounts.
  Skipped& skipped = skipped_[reason];
  ++skipped.lines;
  skipped.amounts.Add(period, debit, credit);
  AddToAccount(skipped_accounts_, account, debit, credit);
}

}  // namespace xfer
