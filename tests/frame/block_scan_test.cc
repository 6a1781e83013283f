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
  BlockScanLayout layout{table.header_length(), table.record_length(), target_length, budget, true};
  run.counts = BlockScan(
      table.source(), layout,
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
  BlockScanLayout layout{table.header_length(), table.record_length(), 2, 63000, true};
  const auto counts = BlockScan(
      table.source(), layout,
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

TEST(BlockScanTest, PlainFileAfterHeaderAndCutLastRecord) {
  TempFolder folder;
  // A 3-byte header, records of 4 bytes, and a cut record of 2 bytes at the end.
  const auto path = folder.Write("FIXED.DAT", "HDRaaaabbbbcccc*dddee");
  SourceFile source(path);
  std::string all;
  const auto counts = BlockScan(
      source, {3, 4, 4, 8, false},
      [](std::string_view record, BlockOutput& out) { out.Add(record); },
      [&](std::string_view records) { all += records; });
  EXPECT_EQ(all, "aaaabbbbcccc*ddd");  // no dBase deletion test on a plain file
  EXPECT_EQ(counts.read, 4);
}

TEST(BlockScanTest, NothingToReadGivesNoBlock) {
  TempFolder folder;
  int calls = 0;
  const auto sink = [&](std::string_view) { ++calls; };
  const auto rule = [](std::string_view, BlockOutput&) {};
  DbfTable missing(folder.path() / "NONE.DBF");
  BlockScan(missing.source(), {0, missing.record_length(), 4, 63000, true}, rule, sink);
  DbfTable no_rows(WriteNumbers(folder, 0));
  BlockScan(no_rows.source(), {no_rows.header_length(), 5, 4, 63000, true}, rule, sink);
  SourceFile short_file(folder.Write("S.DAT", "abc"));
  BlockScan(short_file, {0, 4, 4, 2, false}, rule, sink);  // budget below one record
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace xfer
