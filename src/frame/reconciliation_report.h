// The reconciliation report of a run: per company made, the records read per source file, the
// records written per Tabulon table, the records skipped by reason with their amounts, and the
// trial balance by period of the source as read beside those of the EXTRA lines written and of
// PLANC's recalculated subaccount balances, with every difference marked.
//
// A difference between source and journal is explained when the lines skipped in that period
// total exactly that difference; any other difference (source and journal, or journal and chart)
// is unexplained: a fault the user must review. Where the source was totalled per account, the
// accounts whose source lines (less those skipped) differ from their PLANC balances are named. Text for people, JSON for scripts (schema in
// docs/report.md).
#pragma once

#include <string>
#include <vector>

#include "frame/converter.h"
#include "store/run_report.h"

namespace xfer {

// How the figures of one period, or of a whole company, compare.
enum class Agreement { kBalanced, kExplained, kUnexplained };

struct PeriodCheck {
  int period = 0;
  TrialBalance::Row source;   // zeros when the source is not totalled
  TrialBalance::Row journal;
  TrialBalance::Row chart;
  TrialBalance::Row skipped;  // the amounts of the lines skipped in the period
  Agreement agreement = Agreement::kBalanced;
};

// An account whose source lines, less those skipped, differ from its PLANC balances.
struct AccountCheck {
  std::string account;
  TrialBalance::Row source;
  TrialBalance::Row chart;
  TrialBalance::Row skipped;
};

struct CompanyCheck {
  const CompanyMade* company = nullptr;
  std::vector<PeriodCheck> periods;  // the periods where any figure is not zero
  // The accounts that differ, when the converter totalled its source per account.
  std::vector<AccountCheck> accounts;
  Agreement agreement = Agreement::kBalanced;
};

// The checks of every company `outcome` made and finished (a company without totals written,
// unfinished, is left out).
std::vector<CompanyCheck> CheckCompanies(const RunOutcome& outcome);

// Some company of `outcome` has a difference nothing explains.
bool HasUnexplainedDifference(const RunOutcome& outcome);

struct ReportHeading {
  std::string converter;  // "tinfor"
  bool dry_run = false;   // nothing was written: the figures are of what would be
};

// The report as text, lines ended by "\n". With `differences_only`, only the lines of the
// periods that differ, one per company with a difference ("Sin diferencias" when none).
std::string ReportText(const ReportHeading& heading, const RunOutcome& outcome,
                       const RunReport& report, bool differences_only = false);

// The report as one JSON object (docs/report.md).
std::string ReportJson(const ReportHeading& heading, const RunOutcome& outcome,
                       const RunReport& report);

// An amount in hundredths as text with two decimals: -1234 gives "-12.34".
std::string CentsText(Cents amount);

}  // namespace xfer
