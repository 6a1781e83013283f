// How the reconciliation report compares a company's source with its journal and chart, and what
// it says of each kind of difference.
#include "frame/reconciliation_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace xfer {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A company whose source had a debit and a credit line of 100.00 in March, written as read.
CompanyMade Balanced() {
  // Source company 03 becomes company 05; amounts are in cents, so 10000 is 100.00, and journal
  // and chart totals are set equal to what was read.
  CompanyMade company{"03", "05", "Empresa 03.QXt"};
  company.tally.Read("010asie", 2);
  company.tally.SourceLine(3, 10000, 0);
  company.tally.SourceLine(3, 0, 10000);
  TrialBalance written;
  written.Add(3, 10000, 10000);
  company.tally.Written("EXTRA", 2);
  company.tally.SetWrittenTotals(written, written);
  return company;
}

RunOutcome OutcomeOf(CompanyMade company) {
  RunOutcome outcome;
  outcome.converted = true;
  outcome.companies.push_back(std::move(company));
  return outcome;
}

// Each case applies its change to a fresh balanced company and expects the agreement
// CheckCompanies gives it; the report object is shared by every case.
TEST(ReconciliationReport, EachKindOfDifferenceIsMarked) {
  RunReport report;
  struct Case {
    const char* name;
    void (*change)(CompanyMade&, RunReport&);
    Agreement expected;
  };
  const Case cases[] = {
      {"as read", [](CompanyMade&, RunReport&) {}, Agreement::kBalanced},
      {"a line skipped explains its amount",
       [](CompanyMade& company, RunReport& run) {
         // A 25.50 line read in period 4 and recorded as skipped with the same amount, so the
         // difference it makes is explained.
         company.tally.SourceLine(4, 2550, 0);
         company.tally.SkipLine(run, "cuenta vacía", 4, 2550, 0);
       },
       Agreement::kExplained},
      {"a line read and not written, not said skipped",
       [](CompanyMade& company, RunReport&) { company.tally.SourceLine(4, 0, 700); },
       Agreement::kUnexplained},
      {"a line of no period, written into some period",
       [](CompanyMade& company, RunReport&) {
         // Period -1 is a line of no period; the journal puts the same amount in period 3, so
         // neither period agrees.
         company.tally.SourceLine(-1, 500, 0);
         TrialBalance journal = company.tally.journal();
         journal.Add(3, 500, 0);
         company.tally.SetWrittenTotals(journal, journal);
       },
       Agreement::kUnexplained},
      {"an amount that did not fit its field",
       [](CompanyMade& company, RunReport&) {
         // A journal debit of 99.99 against 100.00 read.
         TrialBalance journal;
         journal.Add(3, 9999, 10000);
         company.tally.SetWrittenTotals(journal, journal);
       },
       Agreement::kUnexplained},
      {"the chart's balances differ from the journal",
       [](CompanyMade& company, RunReport&) {
         // The chart is one cent away from the journal in period 3.
         TrialBalance chart = company.tally.chart();
         chart.Add(3, 1, 0);
         company.tally.SetWrittenTotals(company.tally.journal(), chart);
       },
       Agreement::kUnexplained},
      {"lines booked under another account than read",
       [](CompanyMade& company, RunReport&) {
         // Period totals agree, but the written credit sits under 570000001 while the source line
         // was under 700000001; the blanks around that code do not keep it from being matched.
         CompanyTally moved;
         moved.SourceLine(3, 10000, 0, "430000001");
         moved.SourceLine(3, 0, 10000, " 700000001 ");
         moved.SetWrittenTotals(company.tally.journal(), company.tally.chart(),
                                {{"430000001", {10000, 0}}, {"570000001", {0, 10000}}});
         company.tally = moved;
       },
       Agreement::kUnexplained},
      {"a source without amounts compares journal and chart only",
       [](CompanyMade& company, RunReport&) {
         // Once the source amounts are marked as not summable, only journal and chart are
         // compared, so the unwritten 7.00 line is not a difference.
         company.tally.SourceLine(4, 0, 700);
         company.tally.NoSourceAmounts("los importes no se pueden sumar");
       },
       Agreement::kBalanced},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    CompanyMade company = Balanced();
    test.change(company, report);
    const RunOutcome outcome = OutcomeOf(company);
    const std::vector<CompanyCheck> checks = CheckCompanies(outcome);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].agreement, test.expected);
    // HasUnexplainedDifference is true exactly when a company's agreement is unexplained.
    EXPECT_EQ(HasUnexplainedDifference(outcome), test.expected == Agreement::kUnexplained);
    // With the last argument true the text holds only the differences: "Sin diferencias" alone, or
    // a line naming the target company, 05, that does not balance.
    const std::string differences = ReportText({"tinfor"}, outcome, report, true);
    if (test.expected == Agreement::kUnexplained) {
      EXPECT_THAT(differences, HasSubstr("Empresa 05: NO CUADRA en "));
    } else {
      EXPECT_EQ(differences, "Sin diferencias\n");
    }
  }
}

// The skipped 25.50 in period 4 is explained, but the unskipped 0.01 credit in period 12 leaves
// that period unbalanced.
TEST(ReconciliationReport, TextNamesWhatWasReadWrittenAndSkippedAndTheDifferingPeriod) {
  RunReport report;
  CompanyMade company = Balanced();
  company.tally.SourceLine(4, 2550, 0);
  company.tally.SkipLine(report, "cuenta vacía", 4, 2550, 0);
  company.tally.SourceLine(12, 0, 1);
  const std::string text = ReportText({"tinfor"}, OutcomeOf(company), report);

  EXPECT_THAT(text, HasSubstr("Empresa 05 (origen 03), cabecera \"Empresa 03.QXt\""));
  EXPECT_THAT(text, HasSubstr("Leídos: 010asie 2"));
  EXPECT_THAT(text, HasSubstr("Escritos: EXTRA 2"));
  EXPECT_THAT(text, HasSubstr("Omitidos: 1 cuenta vacía (debe 25.50, haber 0.00)"));
  EXPECT_THAT(text, HasSubstr("explicada por lo omitido"));
  EXPECT_THAT(text, HasSubstr("Resultado: NO CUADRA en 12"));
  EXPECT_THAT(text, HasSubstr("1 registros omitidos: cuenta vacía"));
  EXPECT_THAT(text, Not(HasSubstr("Simulación")));
  // The second option marks a dry run, which adds a line saying nothing was written.
  EXPECT_THAT(ReportText({"tinfor", true}, OutcomeOf(company), report),
              HasSubstr("Simulación: no se ha escrito nada"));
}

// Quotes inside a skip reason are escaped, amounts are written with two decimals, and the account
// list is empty when no per-account totals were given.
TEST(ReconciliationReport, JsonHoldsEveryFigureWithItsAgreement) {
  RunReport report;
  CompanyMade company = Balanced();
  company.tally.SourceLine(4, 2550, 0);
  company.tally.SkipLine(report, "cuenta \"vacía\"", 4, 2550, 0);
  const std::string json = ReportJson({"tinfor"}, OutcomeOf(company), report);

  EXPECT_THAT(json, HasSubstr("\"schema\":1,\"converter\":\"tinfor\",\"dry_run\":false"));
  EXPECT_THAT(json, HasSubstr("\"read\":[{\"source\":\"010asie\",\"records\":2}]"));
  EXPECT_THAT(json, HasSubstr("\"skipped\":[{\"reason\":\"cuenta \\\"vacía\\\"\",\"lines\":1,"
                              "\"debit\":25.50,\"credit\":0.00}]"));
  EXPECT_THAT(json, HasSubstr("{\"period\":3,\"source\":{\"debit\":100.00,\"credit\":100.00},"
                              "\"journal\":{\"debit\":100.00,\"credit\":100.00}"));
  EXPECT_THAT(json, HasSubstr("\"agreement\":\"explained\"}],\"accounts\":[]"));
}

// The tally starts empty, so only per-account figures differ: 430000001 agrees, 700000001 was read
// but not written and 570000001 was written but not read, and both are named in sorted order.
TEST(ReconciliationReport, AccountsThatDifferAreNamed) {
  RunReport report;
  CompanyMade company = Balanced();
  company.tally = CompanyTally();
  company.tally.SourceLine(3, 10000, 0, "430000001");
  company.tally.SourceLine(3, 0, 10000, "700000001");
  company.tally.SourceLine(3, 0, 300, "X00000001");
  // The X00000001 line is recorded as skipped, so its account is left out of the differences.
  company.tally.SkipLine(report, "cuenta no numérica", 3, 0, 300, "X00000001");
  TrialBalance written;
  written.Add(3, 10000, 10000);
  company.tally.SetWrittenTotals(written, written,
                                 {{"430000001", {10000, 0}}, {"570000001", {0, 10000}}});
  const std::string text = ReportText({"tinfor"}, OutcomeOf(company), report);

  EXPECT_THAT(text, HasSubstr("Resultado: NO CUADRA en las cuentas 570000001, 700000001\n"));
  // Each differing account shows source and PLANC debit and credit, then the DIFERENCIA mark.
  EXPECT_THAT(text, HasSubstr("cuenta 570000001: origen debe 0.00, haber 0.00; PLANC debe 0.00, "
                              "haber 100.00  DIFERENCIA"));
  EXPECT_THAT(text, Not(HasSubstr("cuenta X00000001")));  // what was skipped explains it
}

// CentsText puts the sign and two decimals on whole cents; ToCents rounds to nearest, so 0.1 +
// 0.2, slightly above 0.3, still gives 30.
TEST(ReconciliationReport, CentsReadAsDecimals) {
  EXPECT_EQ(CentsText(0), "0.00");
  EXPECT_EQ(CentsText(5), "0.05");
  EXPECT_EQ(CentsText(-123456), "-1234.56");
  EXPECT_EQ(ToCents(0.1 + 0.2), 30);
  EXPECT_EQ(ToCents(-1234.56), -123456);
}

}  // namespace
}  // namespace xfer
