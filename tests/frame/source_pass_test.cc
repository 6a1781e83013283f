/*
 * Tests SourcePass over a file of fixed-length records after a header. It counts the whole records
 * and any stray tail bytes, and feeds each record, in file order, to every sink of a run. Deleted
 * records are optionally skipped, a callback fires once per block, and each Run starts again from
 * the beginning of the file.
 */
#include "frame/source_pass.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"

namespace xfer {
namespace {

using fixtures::TempFolder;

// A file of a 3-byte header and `records` 4-byte records "r001" ..., then `tail` stray bytes.
std::filesystem::path WriteRecords(const TempFolder& folder, int records, int tail) {
  const auto path = folder.path() / "records";
  std::ofstream out(path, std::ios::binary);
  out << "HDR";
  for (int i = 1; i <= records; ++i) {
    // Every fifth record starts with '*', the mark of a deleted record. The number is zero-filled
    // to three digits, so record 5 is "*005".
    out << (i % 5 == 0 ? '*' : 'r') << std::string(3 - std::to_string(i).size(), '0') << i;
  }
  out << std::string(static_cast<std::size_t>(tail), 'x');
  return path;
}

TEST(SourcePassTest, EveryLiveRecordReachesEverySinkInOrderBlockByBlockOnEveryRun) {
  struct Case {
    int records;
    int tail;
    std::size_t budget;  // bytes of one block: 4 is one record a block, 1 rounds up to one
    bool skip_deleted;
  };
  // Budget 4 gives one record per block, 10 gives two, 1 << 20 gives all of them, and the last
  // case has no records, only stray bytes.
  for (const Case& c : {Case{12, 0, 4, false}, Case{12, 3, 10, true}, Case{7, 1, 1 << 20, true},
                        Case{0, 2, 8, false}}) {
    SCOPED_TRACE(std::to_string(c.records) + " records, budget " + std::to_string(c.budget));
    TempFolder folder;
    SourceFile file(WriteRecords(folder, c.records, c.tail));
    fixtures::ScriptedPort port;
    SourcePass pass(port, file,
                    {.start_offset = 3, .record_length = 4, .skip_deleted = c.skip_deleted},
                    c.budget);
    // total() counts only whole records after the 3-byte header. The tail bytes that do not fill a
    // record are reported apart.
    EXPECT_EQ(pass.total(), c.records);
    EXPECT_EQ(pass.trailing_bytes(), static_cast<std::uint64_t>(c.tail));
    // Begin tells whether there is anything to read.
    EXPECT_EQ(pass.Begin("Leyendo"), c.records > 0);

    std::vector<std::string> first;
    std::vector<std::string> second;
    int blocks = 0;
    const std::int64_t read = pass.Run({[&](std::string_view r) { first.emplace_back(r); },
                                        [&](std::string_view r) { second.emplace_back(r); }},
                                       [&] { ++blocks; });
    // Run's count includes deleted records even when skip_deleted keeps them from the sinks.
    EXPECT_EQ(read, c.records);
    std::vector<std::string> expected;
    for (int i = 1; i <= c.records; ++i) {
      if (c.skip_deleted && i % 5 == 0) continue;
      std::string number = std::to_string(i);
      expected.push_back((i % 5 == 0 ? "*" : "r") + std::string(3 - number.size(), '0') + number);
    }
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    std::vector<std::string> again;  // a second run reads the file from its start again
    EXPECT_EQ(pass.Run({[&](std::string_view r) { again.emplace_back(r); }}), c.records);
    EXPECT_EQ(again, expected);
    // The block count rounds up: 12 records with budget 10 means 2 records per block and 6 blocks.
    // Budget 1 still takes one record per block, and zero records give zero blocks.
    const std::size_t per_block = std::max<std::size_t>(1, c.budget / 4);
    EXPECT_EQ(blocks,
              static_cast<int>((static_cast<std::size_t>(c.records) + per_block - 1) / per_block));
  }
}

TEST(SourcePassTest, AMissingFileReadsAsEmpty) {
  TempFolder folder;
  SourceFile file(folder.path() / "missing");
  fixtures::ScriptedPort port;
  SourcePass pass(port, file, {.start_offset = 128, .record_length = 80});
  EXPECT_EQ(pass.total(), 0);
  EXPECT_FALSE(pass.Begin("Leyendo"));
  EXPECT_EQ(pass.Run({[](std::string_view) { ADD_FAILURE(); }}), 0);
  // Reading a missing file does not create it.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

}  // namespace
}  // namespace xfer
