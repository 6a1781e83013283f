// What the run of one company read, wrote and skipped, and the trial balance of its source beside
// those of its journal and chart as written: the matter of the reconciliation report.
//
//   CompanyTally& tally = build.tally();            // one per CompanyBuild
//   tally.Read("DIARIO01.DBF");                     // every source record read, by file or table
//   tally.SourceLine(period, debit, credit);        // every journal line read, as the source has it
//   tally.SkipLine(report, "cuenta vacía", period, debit, credit);  // a line not converted
//
// The source side is fed by the converter's reader from the values it read, never from the target
// records it makes, so a difference between the source and the journal written shows a real fault
// and not the same number twice. A line read and then skipped goes into SourceLine and SkipLine
// both: its amounts explain the difference it leaves. CompanyBuild counts the records written per
// table and, at Finish, takes the totals of EXTRA and of PLANC's recalculated balances.
//
// Amounts are whole hundredths (Cents), added exactly. Credits are positive amounts: what was
// credited, not the negated figure EXTRA stores.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "store/run_report.h"

namespace xfer {

using Cents = std::int64_t;

// `amount` in hundredths, the nearest, halves away from zero.
Cents ToCents(double amount);

// Periods of the balances: 0 opening, 1 to 12 the months, 13 and 14 the two closing periods.
inline constexpr int kPeriodCount = 15;

struct TrialBalance {
  std::array<Cents, kPeriodCount> debit{};
  std::array<Cents, kPeriodCount> credit{};

  // Adds into `period`; a period outside 0-14 is ignored (callers skip such lines first).
  void Add(int period, Cents debit_amount, Cents credit_amount);
  void Add(const TrialBalance& other);
  Cents debit_total() const;
  Cents credit_total() const;
  bool operator==(const TrialBalance&) const = default;
};

class CompanyTally {
 public:
  // `records` more records read from `source`: a file or table name as the user knows it.
  void Read(const std::string& source, std::int64_t records = 1);
  // A journal line of the source in `period`, with its debit and credit as read.
  void SourceLine(int period, Cents debit, Cents credit);
  // A source holding no journal amounts a reader can total: says why in the report.
  void NoSourceAmounts(std::string why) { no_amounts_ = std::move(why); }
  // A journal line read (and given to SourceLine) that is not converted: counted in `report`
  // under `reason` too, its amounts totalled under the same reason.
  void SkipLine(RunReport& report, const std::string& reason, int period, Cents debit,
                Cents credit);

  // Filled by CompanyBuild.
  void Written(const std::string& table, std::int64_t records) { written_[table] = records; }
  void SetWrittenTotals(const TrialBalance& journal, const TrialBalance& chart) {
    journal_ = journal;
    chart_ = chart;
    totals_written_ = true;
  }

  // Source files in the order first read, with their records.
  const std::vector<std::pair<std::string, std::int64_t>>& read() const { return read_; }
  const std::map<std::string, std::int64_t>& written() const { return written_; }
  struct Skipped {
    std::int64_t lines = 0;
    TrialBalance amounts;
  };
  const std::map<std::string, Skipped>& skipped() const { return skipped_; }
  // The source's totals; meaningful unless NoSourceAmounts was said.
  const TrialBalance& source() const { return source_; }
  std::int64_t source_lines() const { return source_lines_; }
  bool source_totalled() const { return no_amounts_.empty(); }
  const std::string& no_amounts_reason() const { return no_amounts_; }
  // EXTRA's lines and PLANC's subaccount balances as written; meaningful when totals_written().
  const TrialBalance& journal() const { return journal_; }
  const TrialBalance& chart() const { return chart_; }
  bool totals_written() const { return totals_written_; }

 private:
  std::vector<std::pair<std::string, std::int64_t>> read_;
  std::map<std::string, std::int64_t> written_;
  std::map<std::string, Skipped> skipped_;
  TrialBalance source_;
  std::int64_t source_lines_ = 0;
  std::string no_amounts_;
  TrialBalance journal_;
  TrialBalance chart_;
  bool totals_written_ = false;
};

}  // namespace xfer
