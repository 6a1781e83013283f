#include "frame/table_transfer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/codecs.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer {
namespace {

using Rows = std::vector<std::pair<std::string, double>>;

// The journals of two companies, 01 (slot 2) and 02 (slot 3), filled from one text source.
class TwoJournals {
 public:
  TwoJournals() : context(port) {
    context.program_folder = XFER_SOURCE_DIR "/tabulon";
    context.data_folder = folder.path();
    company.emplace(context, "01", folder.path() / "Uno");
    first = &company->Fill(kExtra, 2);
    context.company_code = "02";
    OpenTable(context, 3, kExtra, false);
    second.emplace(std::string(kExtra), 3);
    const TableSlot& extra = Slot(context, 2);
    length = static_cast<std::size_t>(extra.record_length);
    account = extra.Logical(extra::kCuenta);
    amount = extra.Logical(extra::kImporte);
  }

  // Adds a record of `mark` and `value` to `out`.
  void Write(BlockOutput& out, std::string_view mark, double value) const {
    char* row = out.NewRecord();
    PutField(row, account, mark);
    PutNumber(row, amount, value);
  }

  // The marks and amounts written into company `code`'s journal.
  Rows Written(std::string_view code) {
    CloseTables(context);
    const std::string data = folder.Read("EXTRA" + std::string(code) + ".QXd");
    Rows rows;
    for (std::size_t at = 0; at + length <= data.size(); at += length) {
      rows.emplace_back(data.substr(at + static_cast<std::size_t>(account.offset), 1),
                        UnpackDouble(data.substr(at + static_cast<std::size_t>(amount.offset), 8)));
    }
    return rows;
  }

  fixtures::TempFolder folder;
  fixtures::ScriptedPort port;
  StoreContext context;
  std::optional<CompanyBuild> company;
  TableFill* first = nullptr;
  std::optional<TableFill> second;
  std::size_t length = 0;
  TableField account;
  TableField amount;
};

constexpr std::string_view kLines = "1;10\r\n2;20\r\nX;5\r\nB;7.5\r\nP;1\r\n2;-3";

// Lines "mark;amount": "1" lines go to the first journal, "2" lines to the second, "B" lines to
// both, "P" lines twice to the first, others nowhere; in blocks of one line, of two, and of all.
TEST(TableTransferTest, OneSourceFillsTheTablesOfTwoCompaniesBlockByBlock) {
  for (const std::size_t budget : {1u, 9u, 1000u}) {
    SCOPED_TRACE("budget " + std::to_string(budget));
    TwoJournals journals;
    const auto rule_for = [&](std::string_view marks) {
      return [&, marks](std::string_view line, BlockOutput& out) {
        if (marks.find(line[0]) == std::string_view::npos) return;
        for (int copy = line[0] == 'P' ? 2 : 1; copy > 0; --copy) {
          journals.Write(out, line.substr(0, 1), std::stod(std::string(line.substr(2))));
        }
      };
    };
    SourceFile file(journals.folder.Write("lines.txt", kLines));
    TextLines lines(file, 4);
    SourcePass pass(journals.port, lines, budget);
    EXPECT_EQ(
        TransferInto(*journals.company, pass,
                     {{*journals.first, rule_for("1BP")}, {*journals.second, rule_for("2B")}}),
        7);
    EXPECT_EQ(journals.first->written(), 4);
    EXPECT_EQ(journals.second->written(), 3);
    EXPECT_EQ(journals.Written("01"), (Rows{{"1", 10}, {"B", 7.5}, {"P", 1}, {"P", 1}}));
    EXPECT_EQ(journals.Written("02"), (Rows{{"2", 20}, {"B", 7.5}, {"2", -3}}));
  }
}

// A routing rule summing the runs of equal marks: a run is written when the next mark differs,
// into the second journal for "2", else the first; the last run at the end.
TEST(TableTransferTest, ARoutingRuleMayHoldRecordsBackUntilTheEnd) {
  TwoJournals journals;
  std::string run_mark;
  double run_sum = 0;
  const auto flush = [&](std::vector<BlockOutput>& outputs) {
    if (!run_mark.empty()) journals.Write(outputs[run_mark == "2" ? 1 : 0], run_mark, run_sum);
  };
  SourceFile file(journals.folder.Write("lines.txt", "1;1\r\n1;2\r\n2;5\r\n2;1\r\n1;4\r\n1;4"));
  TextLines lines(file, 4);
  SourcePass pass(journals.port, lines, 1);  // one line a block: runs span blocks
  const std::int64_t appended = TransferInto(
      *journals.company, pass, {journals.first, &*journals.second},
      [&](std::string_view line, std::vector<BlockOutput>& outputs) {
        const std::string mark(line.substr(0, 1));
        if (mark != run_mark) {
          flush(outputs);
          run_mark = mark;
          run_sum = 0;
        }
        run_sum += std::stod(std::string(line.substr(2)));
      },
      flush);
  EXPECT_EQ(appended, 3);
  EXPECT_EQ(journals.Written("01"), (Rows{{"1", 3}, {"1", 8}}));
  EXPECT_EQ(journals.Written("02"), (Rows{{"2", 6}}));
}

TEST(TableTransferTest, NumbersArePackedAsTheFieldIsWide) {
  const struct {
    int width;
    std::string stored;
  } cases[] = {{8, PackDouble(16.5)}, {4, PackSingle(16.5f)}, {6, "16.5  "}};
  for (const auto& c : cases) {
    TableField field;
    field.offset = 2;
    field.stored_width = c.width;
    std::string record(12, '.');
    PutNumber(record.data(), field, 16.5);
    EXPECT_EQ(record, ".." + c.stored + std::string(10 - c.stored.size(), '.'));
  }
}

}  // namespace
}  // namespace xfer
