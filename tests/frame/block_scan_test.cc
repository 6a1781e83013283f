#include "frame/block_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fixtures/dbase_writer.h"
#include "fixtures/temp_folder.h"
#include "frame/dbf_table.h"
#include "store/field_text.h"

namespace xfer {
namespace {

using fixtures::DbaseWriter;
using fixtures::TempFolder;

// A dBase table of `rows` records with one 4-byte field holding the row number; every row whose
// number is in `deleted` is marked deleted.
std::filesystem::path WriteNumbers(const TempFolder& folder, int rows,
                                   const std::vector<int>& deleted = {}) {
  const auto path = folder.path() / "NUM.DBF";
  DbaseWriter writer(path, {{"N", 'N', 4}});
  for (int i = 1; i <= rows; ++i) {
    const bool gone = std::find(deleted.begin(), deleted.end(), i) != deleted.end();
    writer.Row({std::to_string(i)}, gone);
  }
  writer.Close();
  return path;
}

struct ScanResult {
  std::vector<std::string> blocks;  // what the sink received, block by block
  std::vector<std::int64_t> progress;
  BlockScanCounts counts;
};

// Scans with a rule that copies the field into a 4-byte target record.
ScanResult Scan(DbfTable& table, std::size_t budget, std::size_t target_length = 4) {
  ScanResult run;
  FixedRecords source(table.source(), table.layout());
  run.counts = BlockScan(
      source, target_length, budget,
      [&](std::string_view record, BlockOutput& out) {
        PutFieldText(out.NewRecord(), target_length, record.substr(table.field(1).offset, 4));
      },
      [&](std::string_view records) { run.blocks.emplace_back(records); },
      [&](std::int64_t read) { run.progress.push_back(read); });
  return run;
}

TEST(BlockScanTest, BlocksOfWholeRecordsWithDeletedOnesSkipped) {
  TempFolder folder;
  DbfTable table(WriteNumbers(folder, 7, {2, 6}));
  // Record length 5: a budget of 15 gives 3 records per block.
  const ScanResult run = Scan(table, 15);
  EXPECT_EQ(run.blocks, (std::vector<std::string>{"   1   3", "   4   5", "   7"}));
  EXPECT_EQ(run.progress, (std::vector<std::int64_t>{3, 6, 7}));
  EXPECT_EQ(run.counts.read, 7);
  EXPECT_EQ(run.counts.emitted, 5);
}

TEST(BlockScanTest, ExactMultipleEndsWithoutAnEmptyBlock) {
  TempFolder folder;
  DbfTable table(WriteNumbers(folder, 6));
  // 6 records of 5 bytes and the end-of-file byte: two full blocks, then a 1-byte fragment.
  const ScanResult run = Scan(table, 15);
  EXPECT_EQ(run.blocks.size(), 2u);
  EXPECT_EQ(run.progress, (std::vector<std::int64_t>{3, 6}));
}

TEST(BlockScanTest, LargerTargetRecordDecidesRecordsPerBlock) {
  TempFolder folder;
  DbfTable table(WriteNumbers(folder, 5));
  // Target records of 10 bytes: a budget of 20 holds 2 of them.
  const ScanResult run = Scan(table, 20, 10);
  ASSERT_EQ(run.blocks.size(), 3u);
  EXPECT_EQ(run.blocks[0], "   1         2      ");
  EXPECT_EQ(run.blocks[2].size(), 10u);
}

TEST(BlockScanTest, RuleMaySkipOrEmitSeveralRecords) {
  TempFolder folder;
  DbfTable table(WriteNumbers(folder, 4));
  std::string all;
  FixedRecords source(table.source(), table.layout());
  const auto counts = BlockScan(
      source, 2, 63000,
      [](std::string_view record, BlockOutput& out) {
        const char digit = record[4];
        if (digit == '2') return;  // skipped
        for (char c = '1'; c <= digit; c += 2) out.Add(std::string{digit, c});
      },
      [&](std::string_view records) { all += records; });
  EXPECT_EQ(all, "1131334143");
  EXPECT_EQ(counts.emitted, 5);
  EXPECT_EQ(counts.read, 4);
}

TEST(BlockScanTest, PlainFileAfterHeaderOrFirstRecordAndCutLastRecord) {
  TempFolder folder;
  // Records of 4 bytes after a 3-byte header, and a cut record of 2 bytes at the end.
  SourceFile file(folder.Write("FIXED.DAT", "HDRaaaabbbbcccc*dddee"));
  struct Case {
    SourceLayout layout;
    std::string expected;
  };
  for (const Case& c :
       {Case{{.start_offset = 3, .record_length = 4}, "aaaabbbbcccc*ddd"},
        Case{{.start_offset = 3, .record_length = 4, .skip_first_record = true}, "bbbbcccc*ddd"}}) {
    FixedRecords source(file, c.layout);
    std::string all;
    const auto counts = BlockScan(
        source, 4, 8, [](std::string_view record, BlockOutput& out) { out.Add(record); },
        [&](std::string_view records) { all += records; });
    EXPECT_EQ(all, c.expected);  // no dBase deletion test on a plain file
    EXPECT_EQ(counts.read, static_cast<std::int64_t>(c.expected.size() / 4));
    EXPECT_EQ(source.total(), counts.read);
    EXPECT_EQ(source.trailing_bytes(), 2u);
  }
}

// Each line of a text source as one record, whatever the block size: a block never cuts a line
// (nor a CR from its LF), a line longer than the block is whole, the last line may lack its end.
TEST(BlockScanTest, TextLinesAreWholeInEveryBlockSize) {
  TempFolder folder;
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"uno\r\ndos\r\ntres\r\n", {"uno", "dos", "tres"}},
      {"uno\r\n\r\nuna linea mucho mas larga que el bloque\r\nfin",
       {"uno", "", "una linea mucho mas larga que el bloque", "fin"}},
      {"solo retorno\rsigue\r", {"solo retorno", "sigue"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    for (std::size_t nominal : {1u, 2u, 3u, 4u, 7u, 100u}) {
      SCOPED_TRACE(std::to_string(c.lines.size()) + " lines, nominal " + std::to_string(nominal));
      SourceFile file(folder.Write("T.TXT", c.text));
      TextLines source(file, nominal);
      std::vector<std::string> lines;
      std::vector<std::int64_t> done;
      const auto counts = BlockScan(
          source, 1, nominal,  // one line a block
          [&](std::string_view line, BlockOutput&) { lines.emplace_back(line); },
          [](std::string_view) {}, [&](std::int64_t) { done.push_back(source.done()); });
      EXPECT_EQ(lines, c.lines);
      EXPECT_EQ(counts.read, static_cast<std::int64_t>(c.lines.size()));
      EXPECT_EQ(source.total(), static_cast<std::int64_t>((c.text.size() + nominal - 1) / nominal));
      if (!done.empty()) EXPECT_EQ(done.back(), source.total());
    }
  }
}

TEST(BlockScanTest, NothingToReadGivesNoBlock) {
  TempFolder folder;
  int calls = 0;
  const auto sink = [&](std::string_view) { ++calls; };
  const auto rule = [](std::string_view, BlockOutput&) {};
  DbfTable missing(folder.path() / "NONE.DBF");
  FixedRecords none(missing.source(), missing.layout());
  BlockScan(none, 4, 63000, rule, sink);
  DbfTable no_rows(WriteNumbers(folder, 0));
  FixedRecords empty(no_rows.source(), {no_rows.header_length(), 5, true});
  BlockScan(empty, 4, 63000, rule, sink);
  SourceFile short_file(folder.Write("S.DAT", "abc"));
  FixedRecords cut(short_file, {.record_length = 4});
  BlockScan(cut, 4, 2, rule, sink);  // budget below one record
  FixedRecords only_first(short_file, {.record_length = 3, .skip_first_record = true});
  BlockScan(only_first, 4, 63000, rule, sink);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace xfer
