/*
 * Reconciles each finished company's figures and renders the result as text or JSON.
 * CheckCompanies compares, period by period, the source totals, the EXTRA journal and the PLANC
 * balances of a company's tally. It allows a gap between source and journal only when that gap
 * equals what was skipped, and then checks each account the same way. ReportText and ReportJson
 * each run CheckCompanies afresh over the outcome. They print its checks together with the tally's
 * counts and the run report's warnings, skipped lines and notes.
 */
#include "frame/reconciliation_report.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "frame/json_text.h"

namespace xfer {

namespace {

using Row = TrialBalance::Row;

Row Minus(const Row& a, const Row& b) { return {a.debit - b.debit, a.credit - b.credit}; }

// std::max compares the enumerators' values, so Agreement's declaration order decides which is
// worse.
Agreement Worse(Agreement a, Agreement b) { return std::max(a, b); }

// All reasons' skipped amounts are summed into one balance per period.
TrialBalance SkippedAmounts(const CompanyTally& tally) {
  TrialBalance total;
  for (const auto& [reason, skipped] : tally.skipped()) total.Add(skipped.amounts);
  return total;
}

PeriodCheck CheckPeriod(const CompanyTally& tally, const TrialBalance& skipped, int period) {
  PeriodCheck check;
  check.period = period;
  // Without source totals the source row stays empty and only the journal against the chart is
  // checked.
  if (tally.source_totalled()) check.source = tally.source().at(period);
  check.journal = tally.journal().at(period);
  check.chart = tally.chart().at(period);
  check.skipped = skipped.at(period);
  if (tally.source_totalled()) {
    const Row missing = Minus(check.source, check.journal);
    // Source debit 1000.00, journal 900.00 and skipped 100.00 leave a gap equal to what was
    // skipped, so the period is explained; a skipped 60.00 would leave it unexplained.
    if (missing != check.skipped) {
      check.agreement = Agreement::kUnexplained;
    } else if (!missing.zero()) {
      check.agreement = Agreement::kExplained;
    }
  }
  // A journal that differs from PLANC makes the period unexplained whatever the source comparison
  // found.
  if (check.journal != check.chart) check.agreement = Agreement::kUnexplained;
  return check;
}

// The accounts whose source, less what was skipped, differs from their balances in PLANC.
std::vector<AccountCheck> DifferingAccounts(const CompanyTally& tally) {
  std::vector<AccountCheck> differing;
  // With no source totals, or no accounts in them, no account checks are made at all.
  if (!tally.source_totalled() || tally.source_accounts().empty()) return differing;
  const auto figure = [](const CompanyTally::AccountTotals& totals, const std::string& account) {
    const auto found = totals.find(account);
    return found == totals.end() ? Row{} : found->second;
  };
  std::vector<std::string> accounts;
  // Accounts from both source and PLANC are sorted and deduplicated, so one found on only one side
  // is still checked, its other side counting as zero.
  for (const auto* totals : {&tally.source_accounts(), &tally.chart_accounts()}) {
    for (const auto& [account, row] : *totals) accounts.push_back(account);
  }
  std::sort(accounts.begin(), accounts.end());
  accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
  for (const std::string& account : accounts) {
    AccountCheck check{account, figure(tally.source_accounts(), account),
                       figure(tally.chart_accounts(), account),
                       figure(tally.skipped_accounts(), account)};
    // Account 5700 with a source debit of 50.00, absent from PLANC and not skipped: 50.00 - 0
    // differs from 0, so it is listed.
    if (Minus(check.source, check.chart) != check.skipped) differing.push_back(check);
  }
  return differing;
}

std::string PeriodName(int period) {
  // Period 0 is the opening and 13 and up the closing; the others get a leading zero, so 3 becomes
  // "03".
  if (period == 0) return "00 apertura";
  if (period >= 13) return std::to_string(period) + " cierre";
  return (period < 10 ? "0" : "") + std::to_string(period);
}

const char* AgreementText(Agreement agreement) {
  switch (agreement) {
    case Agreement::kBalanced:
      return "cuadra";
    case Agreement::kExplained:
      return "cuadra con lo omitido";
    case Agreement::kUnexplained:
      return "NO CUADRA";
  }
  return "";
}

const char* AgreementKey(Agreement agreement) {
  switch (agreement) {
    case Agreement::kBalanced:
      return "balanced";
    case Agreement::kExplained:
      return "explained";
    case Agreement::kUnexplained:
      return "unexplained";
  }
  return "";
}

std::string CompanyTitle(const CompanyMade& company) {
  return "Empresa " + company.code + " (origen " + company.key + "), cabecera \"" +
         company.header_file.filename().string() + "\"";
}

std::string Column(const std::string& text, std::size_t width) {
  // Right-aligns the text in `width`; a longer text is kept whole, not cut.
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

std::string FiguresLine(const std::string& name, const PeriodCheck& check, bool totalled) {
  // The name is padded to 12 columns, then six right-aligned figures of 16 follow: source, EXTRA
  // and PLANC debit and credit.
  std::string line = "    " + name + std::string(12 - std::min<std::size_t>(12, name.size()), ' ');
  for (const Row* row : {&check.source, &check.journal, &check.chart}) {
    // Without source totals both source columns show "-".
    if (row == &check.source && !totalled) {
      line += Column("-", 16) + Column("-", 16);
      continue;
    }
    line += Column(CentsText(row->debit), 16) + Column(CentsText(row->credit), 16);
  }
  if (check.agreement == Agreement::kExplained) line += "  explicada por lo omitido";
  if (check.agreement == Agreement::kUnexplained) line += "  DIFERENCIA";
  return line + "\n";
}

PeriodCheck TotalOf(const CompanyCheck& check) {
  PeriodCheck total;
  // Only the source, journal and chart rows are summed; the total line takes the company's
  // agreement.
  for (const PeriodCheck& period : check.periods) {
    for (auto [sum, row] : {std::pair{&total.source, &period.source},
                            std::pair{&total.journal, &period.journal},
                            std::pair{&total.chart, &period.chart}}) {
      sum->debit += row->debit;
      sum->credit += row->credit;
    }
  }
  total.agreement = check.agreement;
  return total;
}

// "03, 04 y las cuentas 430000001, 5700" (ten accounts at most, then how many more).
std::string DifferingPeriods(const CompanyCheck& check) {
  std::string names;
  for (const PeriodCheck& period : check.periods) {
    if (period.agreement != Agreement::kUnexplained) continue;
    names += (names.empty() ? "" : ", ") + PeriodName(period.period);
  }
  if (check.accounts.empty()) return names;
  names += names.empty() ? "las cuentas " : " y las cuentas ";
  // With 12 differing accounts, ten are named and " y 2 más" follows.
  constexpr std::size_t kNamed = 10;
  for (std::size_t i = 0; i < check.accounts.size() && i < kNamed; ++i) {
    names += (i > 0 ? ", " : "") + check.accounts[i].account;
  }
  if (check.accounts.size() > kNamed) {
    names += " y " + std::to_string(check.accounts.size() - kNamed) + " más";
  }
  return names;
}

void JsonRow(std::ostringstream& out, const Row& row) {
  // The figures are written bare, so "-12.05" is a JSON number.
  out << "{\"debit\":" << CentsText(row.debit) << ",\"credit\":" << CentsText(row.credit) << "}";
}

}  // namespace

std::string CentsText(Cents amount) {
  const bool negative = amount < 0;
  // Negating in unsigned arithmetic avoids overflow on the most negative value.
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(amount) : static_cast<unsigned long long>(amount);
  // -1205 gives magnitude 1205 and cents "5", padded to "05", so "-12.05".
  const std::string cents = std::to_string(magnitude % 100);
  return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." +
         (cents.size() < 2 ? "0" : "") + cents;
}

std::vector<CompanyCheck> CheckCompanies(const RunOutcome& outcome) {
  std::vector<CompanyCheck> checks;
  for (const CompanyMade& company : outcome.companies) {
    const CompanyTally& tally = company.tally;
    // Companies whose tally totals were not written are left out of every check and report.
    if (!tally.totals_written()) continue;
    CompanyCheck check;
    // Points into `outcome`, which must outlive the returned checks.
    check.company = &company;
    const TrialBalance skipped = SkippedAmounts(tally);
    for (int period = 0; period < kPeriodCount; ++period) {
      PeriodCheck figures = CheckPeriod(tally, skipped, period);
      const bool any = !figures.source.zero() || !figures.journal.zero() ||
                       !figures.chart.zero() || !figures.skipped.zero();
      // Periods with all four rows zero are left out and don't affect the agreement.
      if (!any) continue;
      check.agreement = Worse(check.agreement, figures.agreement);
      check.periods.push_back(figures);
    }
    check.accounts = DifferingAccounts(tally);
    // Any differing account makes the company unexplained.
    if (!check.accounts.empty()) check.agreement = Agreement::kUnexplained;
    checks.push_back(std::move(check));
  }
  return checks;
}

bool HasUnexplainedDifference(const RunOutcome& outcome) {
  // Reruns the whole check and returns true as soon as one company is unexplained.
  for (const CompanyCheck& check : CheckCompanies(outcome)) {
    if (check.agreement == Agreement::kUnexplained) return true;
  }
  return false;
}

std::string ReportText(const ReportHeading& heading, const RunOutcome& outcome,
                       const RunReport& report, bool differences_only) {
  std::ostringstream out;
  const std::vector<CompanyCheck> checks = CheckCompanies(outcome);
  // The short form lists only unexplained companies, or "Sin diferencias" when there are none.
  if (differences_only) {
    if (heading.dry_run) out << "Simulación: no se ha escrito nada.\n";
    bool any = false;
    for (const CompanyCheck& check : checks) {
      if (check.agreement != Agreement::kUnexplained) continue;
      // Each unexplained company names its differing periods and accounts on one line.
      out << "Empresa " << check.company->code << ": NO CUADRA en " << DifferingPeriods(check)
          << "\n";
      any = true;
    }
    if (!any) out << "Sin diferencias\n";
    return out.str();
  }
  out << "Informe de conciliación (" << heading.converter << ")\n";
  if (heading.dry_run) out << "Simulación: no se ha escrito nada; cifras de lo que se escribiría.\n";
  if (checks.empty()) out << "Ninguna empresa terminada.\n";
  for (const CompanyCheck& check : checks) {
    const CompanyTally& tally = check.company->tally;
    out << "\n" << CompanyTitle(*check.company) << "\n";
    out << "  Leídos:";
    // Sources read appear in tally order, with their record counts.
    if (tally.read().empty()) out << " ninguno";
    for (std::size_t i = 0; i < tally.read().size(); ++i) {
      out << (i > 0 ? "," : "") << " " << tally.read()[i].first << " " << tally.read()[i].second;
    }
    out << "\n  Escritos:";
    bool first = true;
    for (const auto& [table, records] : tally.written()) {
      out << (first ? "" : ",") << " " << table << " " << records;
      first = false;
    }
    out << "\n";
    for (const auto& [reason, skipped] : tally.skipped()) {
      out << "  Omitidos: " << skipped.lines << " " << reason << " (debe "
          << CentsText(skipped.amounts.debit_total()) << ", haber "
          << CentsText(skipped.amounts.credit_total()) << ")\n";
    }
    // Without source totals the reason is printed, and the source columns below show "-".
    if (!tally.source_totalled()) {
      out << "  El origen no tiene importes que sumar: " << tally.no_amounts_reason() << "\n";
    }
    out << "    periodo     " << Column("origen debe", 16) << Column("origen haber", 16)
        << Column("EXTRA debe", 16) << Column("EXTRA haber", 16) << Column("PLANC debe", 16)
        << Column("PLANC haber", 16) << "\n";
    for (const PeriodCheck& period : check.periods) {
      out << FiguresLine(PeriodName(period.period), period, tally.source_totalled());
    }
    // The total line sums the listed periods only.
    out << FiguresLine("total", TotalOf(check), tally.source_totalled());
    for (const AccountCheck& account : check.accounts) {
      out << "    cuenta " << account.account << ": origen debe " << CentsText(account.source.debit)
          << ", haber " << CentsText(account.source.credit) << "; PLANC debe "
          << CentsText(account.chart.debit) << ", haber " << CentsText(account.chart.credit);
      if (!account.skipped.zero()) {
        out << "; omitido debe " << CentsText(account.skipped.debit) << ", haber "
            << CentsText(account.skipped.credit);
      }
      out << "  DIFERENCIA\n";
    }
    // The result closes each company block; an unexplained result names where it differs.
    out << "  Resultado: " << AgreementText(check.agreement);
    if (check.agreement == Agreement::kUnexplained) out << " en " << DifferingPeriods(check);
    out << "\n";
  }
  // Warnings, skipped-line summaries and notes follow in that order, under one heading printed
  // only when any exist.
  const std::vector<std::string> skipped = report.SkippedLines();
  if (!report.warnings().empty() || !skipped.empty() || !report.notes().empty()) {
    out << "\nDel proceso:\n";
    for (const auto* lines : {&report.warnings(), &skipped, &report.notes()}) {
      for (const std::string& line : *lines) out << "  " << line << "\n";
    }
  }
  return out.str();
}

std::string ReportJson(const ReportHeading& heading, const RunOutcome& outcome,
                       const RunReport& report) {
  std::ostringstream out;
  // The field order is fixed and the same for every company.
  out << "{\"schema\":1,\"converter\":";
  JsonString(out, heading.converter);
  out << ",\"dry_run\":" << (heading.dry_run ? "true" : "false")
      << ",\"converted\":" << (outcome.converted ? "true" : "false")
      << ",\"to_review\":" << (outcome.to_review ? "true" : "false") << ",\"companies\":[";
  const std::vector<CompanyCheck> checks = CheckCompanies(outcome);
  for (std::size_t c = 0; c < checks.size(); ++c) {
    const CompanyCheck& check = checks[c];
    const CompanyTally& tally = check.company->tally;
    // Commas go before every company but the first.
    if (c > 0) out << ',';
    out << "{\"code\":";
    JsonString(out, check.company->code);
    out << ",\"key\":";
    JsonString(out, check.company->key);
    out << ",\"header_file\":";
    JsonString(out, check.company->header_file.filename().string());
    out << ",\"read\":[";
    for (std::size_t i = 0; i < tally.read().size(); ++i) {
      out << (i > 0 ? "," : "") << "{\"source\":";
      JsonString(out, tally.read()[i].first);
      out << ",\"records\":" << tally.read()[i].second << "}";
    }
    out << "],\"written\":{";
    bool first = true;
    for (const auto& [table, records] : tally.written()) {
      out << (first ? "" : ",");
      JsonString(out, table);
      out << ':' << records;
      first = false;
    }
    out << "},\"skipped\":[";
    first = true;
    for (const auto& [reason, skipped] : tally.skipped()) {
      out << (first ? "" : ",") << "{\"reason\":";
      JsonString(out, reason);
      out << ",\"lines\":" << skipped.lines << ",\"debit\":"
          << CentsText(skipped.amounts.debit_total())
          << ",\"credit\":" << CentsText(skipped.amounts.credit_total()) << "}";
      first = false;
    }
    out << "],\"source_totalled\":" << (tally.source_totalled() ? "true" : "false");
    // The reason appears only when the source had no amounts to sum.
    if (!tally.source_totalled()) {
      out << ",\"no_amounts_reason\":";
      JsonString(out, tally.no_amounts_reason());
    }
    out << ",\"periods\":[";
    for (std::size_t p = 0; p < check.periods.size(); ++p) {
      const PeriodCheck& period = check.periods[p];
      out << (p > 0 ? "," : "") << "{\"period\":" << period.period << ",\"source\":";
      JsonRow(out, period.source);
      out << ",\"journal\":";
      JsonRow(out, period.journal);
      out << ",\"chart\":";
      JsonRow(out, period.chart);
      out << ",\"skipped\":";
      JsonRow(out, period.skipped);
      // Agreements are written as the keys "balanced", "explained" or "unexplained", not as the
      // Spanish texts of the plain report.
      out << ",\"agreement\":\"" << AgreementKey(period.agreement) << "\"}";
    }
    out << "],\"accounts\":[";
    for (std::size_t a = 0; a < check.accounts.size(); ++a) {
      const AccountCheck& account = check.accounts[a];
      out << (a > 0 ? "," : "") << "{\"account\":";
      JsonString(out, account.account);
      out << ",\"source\":";
      JsonRow(out, account.source);
      out << ",\"chart\":";
      JsonRow(out, account.chart);
      out << ",\"skipped\":";
      JsonRow(out, account.skipped);
      out << "}";
    }
    out << "],\"agreement\":\"" << AgreementKey(check.agreement) << "\"}";
  }
  out << "],\"warnings\":";
  JsonLines(out, report.warnings());
  out << ",\"skipped\":";
  JsonLines(out, report.SkippedLines());
  out << ",\"notes\":";
  JsonLines(out, report.notes());
  out << "}\n";
  return out.str();
}

}  // namespace xfer
