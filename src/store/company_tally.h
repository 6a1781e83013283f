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
#include <functional>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/run_report.h"

namespace xfer {

using Cents = std::int64_t;

// `amount` in hundredths, the nearest, halves away from zero.
Cents ToCents(double amount);

// Periods of the balances: 0 opening, 1 to 12 the months, 13 and 14 the two closing periods.
inline constexpr int kPeriodCount = 15;

// The period of the month written as two digits ("03" gives 3); -1 when they are no month.
int MonthPeriod(std::string_view month);

struct TrialBalance {
  std::array<Cents, kPeriodCount> debit{};
  std::array<Cents, kPeriodCount> credit{};

  struct Row {
    Cents debit = 0;
    Cents credit = 0;
    bool zero() const { return debit == 0 && credit == 0; }
    bool operator==(const Row&) const = default;
  };
  // The debit and credit of `period` (0-14).
  Row at(int period) const {
    return {debit[static_cast<std::size_t>(period)], credit[static_cast<std::size_t>(period)]};
  }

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
  // A journal line of the source in `period`, with its debit and credit as read. A line of no
  // period (-1: its date holds no month) is counted but in no period, so it shows as a difference.
  // With `account`, the code the line is meant for (blanks at its ends ignored), the line is
  // totalled per account too, so that the report can name the accounts that differ.
  void SourceLine(int period, Cents debit, Cents credit, std::string_view account = {});
  // A source holding no journal amounts a reader can total: says why in the report.
  void NoSourceAmounts(std::string why) { no_amounts_ = std::move(why); }
  // A journal line read (and given to SourceLine) that is not converted: counted in `report`
  // under `reason` too, its amounts totalled under the same reason.
  void SkipLine(RunReport& report, const std::string& reason, int period, Cents debit,
                Cents credit, std::string_view account = {});

  // Filled by CompanyBuild.
  void Written(const std::string& table, std::int64_t records) { written_[table] = records; }
  // Totals per account, by code without blanks at its ends.
  using AccountTotals = std::map<std::string, TrialBalance::Row, std::less<>>;
  void SetWrittenTotals(const TrialBalance& journal, const TrialBalance& chart,
                        AccountTotals chart_accounts = {}) {
    journal_ = journal;
    chart_ = chart;
    chart_accounts_ = std::move(chart_accounts);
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
  // Per account: the source lines given an account, those of them skipped, and PLANC's
  // subaccount balances.
  const AccountTotals& source_accounts() const { return source_accounts_; }
  const AccountTotals& skipped_accounts() const { return skipped_accounts_; }
  const AccountTotals& chart_accounts() const { return chart_accounts_; }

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
  AccountTotals source_accounts_;
  AccountTotals skipped_accounts_;
  AccountTotals chart_accounts_;
};

}  // namespace xfer
