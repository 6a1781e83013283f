#include "store/company_tally.h"

#include <cmath>

namespace xfer {

Cents ToCents(double amount) { return static_cast<Cents>(std::llround(amount * 100.0)); }

void TrialBalance::Add(int period, Cents debit_amount, Cents credit_amount) {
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
  for (auto& [name, count] : read_) {
    if (name == source) {
      count += records;
      return;
    }
  }
  read_.emplace_back(source, records);
}

void CompanyTally::SourceLine(int period, Cents debit, Cents credit) {
  source_.Add(period, debit, credit);
  ++source_lines_;
}

void CompanyTally::SkipLine(RunReport& report, const std::string& reason, int period, Cents debit,
                            Cents credit) {
  report.Skip(reason);
  Skipped& skipped = skipped_[reason];
  ++skipped.lines;
  skipped.amounts.Add(period, debit, credit);
}

}  // namespace xfer
