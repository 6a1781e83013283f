/*
 * Tests RecalculateCompany, which rebuilds the 15 debit and 15 credit period balances of the chart
 * accounts from the journal lines. It also rebuilds the header's debit and credit sums. Each test
 * writes PLANC and EXTRA without indexes through RecordBuilder, reopens both tables with indexes,
 * recalculates and closes. It then reads PLANC01.QXd and the header file straight from disk, so
 * the checks see only what was stored. Lines whose account cannot be placed add to no balance,
 * missing accounts are created, and subaccounts roll up into their groups.
 */
#include "store/recalculate.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/codecs.h"
#include "store/company.h"
#include "store/header_record.h"
#include "store/record_builder.h"
#include "store/table_dictionary.h"

namespace xfer {
namespace {

struct Account {
  std::string code;
  std::string level;
};

struct Line {
  std::string date;
  std::string account;
  char side;  // '1' debit, '2' credit
  double amount;
  // Kind "1" is an ordinary line; "A" sends a line to the opening period and "B" and "C" to the
  // two closing periods, whatever its date.
  std::string kind = "1";
};

// One PLANC record as read back from its data file.
struct ChartRecord {
  std::string name;
  char level;
  // Index 0 is the opening period, 1 to 12 are the months and 13 and 14 are the closing periods,
  // as the first test traces.
  std::array<double, 15> debit;
  std::array<double, 15> credit;
};

class RecalculateTest : public ::testing::Test {
 protected:
  RecalculateTest() : context(port) {
    context.program_folder = XFER_SOURCE_DIR "/tabulon";
    context.data_folder = folder.path();
    OpenHeaderChannel(context, folder.path() / "Empresa.QXt");
    CreateCompany(context);  // level lengths "234  "
  }

  // Writes the chart and the journal, then recalculates as a converter does.
  void Recalculate(const std::vector<Account>& chart, const std::vector<Line>& journal,
                   double old_balance = 0) {
    OpenTable(context, 1, "PLANC", false);
    RecordBuilder accounts(context, 1);
    for (const Account& account : chart) {
      accounts.SetTextAt(1, account.code);
      accounts.SetTextAt(2, "Cuenta " + account.code);
      accounts.SetTextAt(3, account.level);
      accounts.SetDoubleAt(4, old_balance);  // a stale balance recalculation must clear
      accounts.Add();
    }
    accounts.Flush();
    OpenTable(context, 2, "EXTRA", false);
    RecordBuilder lines(context, 2);
    for (const Line& line : journal) {
      lines.SetText(1, line.date);
      lines.SetText(2, line.account);
      lines.SetText(5, std::string(1, line.side));
      // Credits are stored negative, so credit balances and the credit sum read back as negative
      // numbers.
      lines.SetDouble(6, line.side == '1' ? line.amount : -line.amount);
      lines.SetText(8, line.kind);
      lines.Add();
    }
    lines.Flush();
    // RecalculateCompany runs with both tables open with index, and CloseTables follows so the
    // files read by the checks are complete.
    OpenTable(context, 1, "PLANC", true);
    OpenTable(context, 2, "EXTRA", true);
    RecalculateCompany(context);
    CloseTables(context);
  }

  std::int64_t ChartSize() const {
    // Records are counted as the data file's size divided by PLANC's record length, so created
    // accounts show up in the count.
    return static_cast<std::int64_t>(folder.Read("PLANC01.QXd").size()) /
           context.tables[1].record_length;
  }

  std::optional<ChartRecord> Find(std::string_view code) const {
    const TableSlot& plan = context.tables[1];
    const std::string data = folder.Read("PLANC01.QXd");
    const std::size_t length = static_cast<std::size_t>(plan.record_length);
    // A linear scan compares the code, padded with blanks to field 1's stored width, with each
    // record's first bytes, so "43" never matches "430".
    for (std::size_t at = 0; at + length <= data.size(); at += length) {
      const std::string_view record(data.data() + at, length);
      std::string stored(code);
      stored.resize(static_cast<std::size_t>(plan.Field(1).stored_width), ' ');
      if (record.substr(0, stored.size()) != stored) continue;
      ChartRecord found;
      const auto text = [&](int position) {
        const TableField& field = plan.Field(position);
        return std::string(record.substr(static_cast<std::size_t>(field.offset),
                                         static_cast<std::size_t>(field.stored_width)));
      };
      found.name = text(2);
      found.name.erase(found.name.find_last_not_of(' ') + 1);
      found.level = text(3)[0];
      // From logical field 12 on, a record holds 15 debit doubles of 8 bytes each, and 120 bytes
      // (15 x 8) later come the 15 credit doubles.
      const std::size_t balances = static_cast<std::size_t>(plan.Logical(12).offset);
      for (std::size_t i = 0; i < 15; ++i) {
        found.debit[i] = UnpackDouble(record.substr(balances + 8 * i, 8));
        found.credit[i] = UnpackDouble(record.substr(balances + 120 + 8 * i, 8));
      }
      return found;
    }
    return std::nullopt;
  }

  double HeaderSum(HeaderSpan field) const {
    std::string header = folder.Read("Empresa.QXt").substr(0, kHeaderSize);
    return HeaderRecord(header).Double(field);
  }

  fixtures::TempFolder folder;
  fixtures::ScriptedPort port;
  StoreContext context;
};

TEST_F(RecalculateTest, PeriodsComeFromKindsAndMonths) {
  Recalculate({{"4300000001", "0"}},
              {
                  {"A30715", "4300000001", '1', 10},      // month 07
                  {"A30715", "4300000001", '2', 1, "A"},  // opening, whatever its date
                  {"A31215", "4300000001", '1', 2, "B"},  // first closing period
                  {"A30115", "4300000001", '2', 3, "C"},  // second closing period
                  {"A3  15", "4300000001", '1', 4},       // no month: the previous period
                  {"A31315", "4300000001", '1', 5},       // month 13
                  {"A30015", "4300000001", '1', 6},       // month 00: the opening period
              });
  const auto account = Find("4300000001");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->debit[7], 10);
  EXPECT_EQ(account->credit[0], -1);
  // Period 13 receives both the kind B line (2) and the month 13 line (5).
  EXPECT_EQ(account->debit[13], 2 + 5);
  EXPECT_EQ(account->credit[14], -3);
  // The line with a blank month takes the previous line's period, which is 14 from kind C.
  EXPECT_EQ(account->debit[14], 4);
  EXPECT_EQ(account->debit[0], 6);
  // Lines of kinds A, B and C count in the sums like any other line.
  EXPECT_EQ(HeaderSum(HeaderField::kDebitSum), 10 + 2 + 4 + 5 + 6);
  EXPECT_EQ(HeaderSum(HeaderField::kCreditSum), -1 - 3);
}

TEST_F(RecalculateTest, LinesThatReachNoAccountCountInNoSum) {
  // None of the first four lines reaches an account: a letter-led code, a blank-led code, a code
  // broken by a zero byte and a month out of range.
  Recalculate({{"4300000001", "0"}},
              {
                  {"A30115", "A300000001", '1', 100},                        // letter-led
                  {"A30115", " 430000001", '1', 100},                        // blank-led
                  {"A30115", std::string("43\0", 3) + "0000001", '1', 100},  // byte 0, not found
                  {"A31715", "4300000001", '1', 100},                        // month 17
                  {"A30115", "4300000001", '1', 1},
              });
  // The chart still has one record, because lines that cannot be placed create no account.
  EXPECT_EQ(ChartSize(), 1);
  EXPECT_EQ(Find("4300000001")->debit[1], 1);
  EXPECT_EQ(HeaderSum(HeaderField::kDebitSum), 1);
  // Of the four refused lines, the report counts two as skipped.
  EXPECT_EQ(context.report.skipped_total(), 2);
}

TEST_F(RecalculateTest, AnAccountMissingFromTheChartIsCreatedOnce) {
  // 5720000001 appears in two lines but is created once, so the chart grows from 2 records to 3.
  Recalculate({{"43", "1"}, {"4300000001", "0"}},
              {{"A30215", "5720000001", '1', 7}, {"A30315", "5720000001", '2', 2}});
  EXPECT_EQ(ChartSize(), 3);
  const auto created = Find("5720000001");
  ASSERT_TRUE(created);
  EXPECT_EQ(created->name, "Cuenta inexistente");
  EXPECT_EQ(created->level, '0');
  EXPECT_EQ(created->debit[2], 7);
  EXPECT_EQ(created->credit[3], -2);
}

TEST_F(RecalculateTest, SubaccountsRollUpIntoTheirGroupsByTheLevelLengths) {
  // With level lengths 2, 3 and 4, 43 is the first level, 430 the second and 4300 the third. Every
  // stale balance of 99 must be replaced.
  Recalculate(
      {
          {"43", "1"},
          {"430", "2"},
          {"4300", "3"},
          {"4300000001", "0"},
          {"4300000002", "0"},
          {"4310000001", "0"},
          {"44", "1"},
          {"57", "1"},
          {"5700000001", "0"},
          {"60", "1"},  // a group with lines of its own becomes a subaccount
      },
      {
          {"A30115", "4300000001", '1', 10},
          {"A30115", "4300000002", '2', 4},
          {"A30215", "4310000001", '1', 1},
          {"A30115", "5700000001", '1', 5},  // +5 and -5: group totals of 0
          {"A30215", "5700000001", '1', -5},
          {"A30115", "60", '1', 3},
      },
      /*old_balance=*/99);
  EXPECT_EQ(Find("43")->debit[1], 10);
  // The credit of 4 on 4300000002 rolls up into 43 as -4.
  EXPECT_EQ(Find("43")->credit[1], -4);
  // 4310000001 reaches 43 in February but neither 430 nor 4300.
  EXPECT_EQ(Find("43")->debit[2], 1);
  EXPECT_EQ(Find("430")->debit[1], 10);
  EXPECT_EQ(Find("430")->debit[2], 0);  // 4310000001 is not under 430
  EXPECT_EQ(Find("4300")->debit[1], 10);
  EXPECT_EQ(Find("4300")->debit[2], 0);
  // An account with no lines below it ends with every debit at zero rather than 99.
  EXPECT_EQ(Find("44")->debit, (std::array<double, 15>{}));
  EXPECT_EQ(Find("57")->debit, (std::array<double, 15>{}));  // left unwritten
  EXPECT_EQ(Find("5700000001")->debit[1], 5);
  // 60 had a line of its own, so it now holds level '0' and carries its own balance.
  EXPECT_EQ(Find("60")->level, '0');
  EXPECT_EQ(Find("60")->debit[1], 3);
}

TEST_F(RecalculateTest, AnEmptyJournalClearsEveryBalanceAndBothSums) {
  // The context's header starts with a debit sum of 5, which the empty journal must clear.
  HeaderRecord(context.header).SetDouble(HeaderField::kDebitSum, 5);
  Recalculate({{"43", "1"}, {"4300000001", "0"}}, {}, /*old_balance=*/99);
  EXPECT_EQ(Find("43")->debit, (std::array<double, 15>{}));
  EXPECT_EQ(Find("4300000001")->debit, (std::array<double, 15>{}));
  EXPECT_EQ(HeaderSum(HeaderField::kDebitSum), 0);
  EXPECT_EQ(HeaderSum(HeaderField::kCreditSum), 0);
}

}  // namespace
}  // namespace xfer
