/*
 * Checks the table index: per-slot key indexes opened from or built into an index file, queried
 * with FindRecord, FirstRecord and NextRecord, grown with InsertKeys or InsertRecord, and written
 * back by SaveIndexes. Every query returns an IndexRecord with a status and a record number.
 * NextRecord walks on from the last successful answer. Keys must be loaded into the slot before an
 * index is opened or built, which OpenWithKeys does by hand. Inserted keys are found at once,
 * before anything is saved.
 */
#include "store/table_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/table_definition.h"
#include "store/table_dictionary.h"

namespace xfer {
namespace {

constexpr int kChart = 1;  // PLANC, whose one key is the 15-character account code

// The key text of an account code of PLANC.
std::string AccountKey(const std::string& account) {
  // The key text is a backslash followed by the code padded to the full 15 characters, the layout
  // KeyText gives a one-key table.
  return "\\" + account + std::string(15 - account.size(), ' ');
}

class TableIndexTest : public ::testing::Test {
 protected:
  TableIndexTest() : ctx(port) {
    ctx.program_folder = std::filesystem::path(XFER_SOURCE_DIR) / "tabulon";
    ctx.data_folder = folder.path();
  }

  // Opens `table` in `slot` without index and loads its keys, as OpenTable does before it asks
  // for the index.
  void OpenWithKeys(int slot, std::string_view table) {
    OpenTable(ctx, slot, table, false);
    // Opening without index leaves the keys unloaded, so the definition file is read again here
    // for its key rows.
    std::ifstream in(ctx.program_folder / (std::string(table) + ".QXa"), std::ios::binary);
    LoadKeyDefinitions(std::string(std::istreambuf_iterator<char>(in), {}), Slot(ctx, slot));
  }

  // Opens PLANC with its index and inserts the accounts as records 1, 2, ...
  void OpenChart(std::initializer_list<const char*> accounts) {
    OpenTable(ctx, kChart, "PLANC", true);
    for (const char* account : accounts) {
      // Position 1 is the account code, so each InsertRecord appends a record and adds its key.
      // The records are numbered 1, 2, 3 in insertion order.
      Slot(ctx, kChart).Set(1, account);
      InsertRecord(ctx, kChart);
    }
  }

  fixtures::TempFolder folder;
  fixtures::ScriptedPort port;
  StoreContext ctx;
};

// Each step runs after the ones before it, as walks go on from the last answer.
TEST_F(TableIndexTest, AnswersOfAnOpenIndex) {
  OpenChart({"4300001", "430", "57"});  // in key order: 430 (2), 4300001 (1), 57 (3)
  struct Step {
    const char* what;
    std::function<IndexRecord()> call;
    IndexStatus status;
    std::int64_t record;
  };
  // Answers that find nothing leave the walk where the last found record put it. That is why the
  // next after two failed lookups follows record 2 and gives 1. A new key gets the next record
  // number, 4. A duplicate 430 gets 5 and sits after record 2 under the same key. A key text that
  // is too short, or that holds two keys for a one-key table, is refused with record 0.
  const Step steps[] = {
      {"next before any answer", [&] { return NextRecord(ctx, kChart); }, IndexStatus::kNotFound,
       0},
      {"find a missing key", [&] { return FindRecord(ctx, kChart, 1, "431"); },
       IndexStatus::kNotFound, 0},
      {"find", [&] { return FindRecord(ctx, kChart, 1, "4300001"); }, IndexStatus::kOk, 1},
      {"next after a find", [&] { return NextRecord(ctx, kChart); }, IndexStatus::kOk, 3},
      {"next past the end", [&] { return NextRecord(ctx, kChart); }, IndexStatus::kNotFound, 0},
      {"next once more past the end", [&] { return NextRecord(ctx, kChart); },
       IndexStatus::kNotFound, 0},
      {"first", [&] { return FirstRecord(ctx, kChart, 1); }, IndexStatus::kOk, 2},
      {"first by a key the table lacks", [&] { return FirstRecord(ctx, kChart, 2); },
       IndexStatus::kNotFound, 0},
      {"find by key 0", [&] { return FindRecord(ctx, kChart, 0, "430"); }, IndexStatus::kNotFound,
       0},
      {"next after answers that found nothing", [&] { return NextRecord(ctx, kChart); },
       IndexStatus::kOk, 1},
      {"a slot without index", [&] { return FirstRecord(ctx, 2, 1); }, IndexStatus::kNoIndex, 0},
      {"insert a key text shorter than the key", [&] { return InsertKeys(ctx, kChart, "\\43"); },
       IndexStatus::kBadKeyText, 0},
      {"insert a key text with a key too many",
       [&] { return InsertKeys(ctx, kChart, AccountKey("2") + AccountKey("3")); },
       IndexStatus::kBadKeyText, 0},
      {"insert", [&] { return InsertKeys(ctx, kChart, AccountKey("2")); }, IndexStatus::kOk, 4},
      {"find the insert before saving", [&] { return FindRecord(ctx, kChart, 1, "2"); },
       IndexStatus::kOk, 4},
      {"first is the insert", [&] { return FirstRecord(ctx, kChart, 1); }, IndexStatus::kOk, 4},
      {"next after the insert", [&] { return NextRecord(ctx, kChart); }, IndexStatus::kOk, 2},
      {"insert a key already there", [&] { return InsertKeys(ctx, kChart, AccountKey("430")); },
       IndexStatus::kOk, 5},
      {"find a key twice there: its first record",
       [&] { return FindRecord(ctx, kChart, 1, "430"); }, IndexStatus::kOk, 2},
      {"next: the same key's next record", [&] { return NextRecord(ctx, kChart); },
       IndexStatus::kOk, 5},
  };
  // Each answer must also convert to true exactly when its status is kOk.
  for (const Step& step : steps) {
    const IndexRecord answer = step.call();
    EXPECT_EQ(answer.status, step.status) << step.what;
    EXPECT_EQ(answer.record, step.record) << step.what;
    EXPECT_EQ(static_cast<bool>(answer), step.status == IndexStatus::kOk) << step.what;
  }
}

TEST_F(TableIndexTest, OpeningAndBuilding) {
  const std::filesystem::path index = IndexFilePath(ctx, "PLANC");
  // With no table open, opening the index is refused as a bad command rather than reported
  // missing.
  EXPECT_EQ(OpenTableIndex(ctx, kChart, index), IndexStatus::kBadCommand);  // no table open
  for (const int slot : {0, kTableSlotCount + 1}) {
    EXPECT_EQ(OpenTableIndex(ctx, slot, index), IndexStatus::kBadCommand) << slot;
    EXPECT_EQ(BuildTableIndex(ctx, slot, index), IndexStatus::kBadCommand) << slot;
  }

  OpenWithKeys(kChart, "PLANC");
  // An empty path is refused as a bad command.
  EXPECT_EQ(BuildTableIndex(ctx, kChart, std::filesystem::path()), IndexStatus::kBadCommand);
  // With the keys loaded, the only fault left is that no index file exists yet.
  EXPECT_EQ(OpenTableIndex(ctx, kChart, index), IndexStatus::kMissing);
  // The folder "gone" does not exist, so the build cannot write its file.
  EXPECT_EQ(BuildTableIndex(ctx, kChart, folder.path() / "gone" / "PLANC01.QXC"),
            IndexStatus::kCannotWrite);
  // Failed opens and builds leave the slot without an index.
  EXPECT_EQ(FirstRecord(ctx, kChart, 1).status, IndexStatus::kNoIndex);  // nothing opened
  // The build writes a file that OpenTableIndex can then open.
  EXPECT_EQ(BuildTableIndex(ctx, kChart, index), IndexStatus::kOk);
  EXPECT_EQ(OpenTableIndex(ctx, kChart, index), IndexStatus::kOk);
}

// An index that cannot be written keeps neither the others from being written nor itself from
// being closed.
TEST_F(TableIndexTest, SavingWritesWhatItCanAndClosesAll) {
  OpenWithKeys(1, "EXTRA");
  // EXTRA's index goes to a separate folder, which is removed below so that only this index fails
  // to save.
  const std::filesystem::path apart = folder.path() / "apart" / "EXTRA01.QXC";
  std::filesystem::create_directory(apart.parent_path());
  ASSERT_EQ(BuildTableIndex(ctx, 1, apart), IndexStatus::kOk);
  Slot(ctx, 1).SetLogical(1, "990105");
  InsertRecord(ctx, 1);
  OpenTable(ctx, 2, "PLANC", true);
  Slot(ctx, 2).Set(1, "430");
  InsertRecord(ctx, 2);
  std::filesystem::remove_all(apart.parent_path());

  // The save reports the failure yet still closes both indexes, as the next two queries show.
  EXPECT_EQ(SaveIndexes(ctx), IndexStatus::kCannotWrite);
  EXPECT_EQ(FirstRecord(ctx, 1, 1).status, IndexStatus::kNoIndex);
  EXPECT_EQ(FirstRecord(ctx, 2, 1).status, IndexStatus::kNoIndex);
  EXPECT_EQ(SaveIndexes(ctx), IndexStatus::kOk);  // nothing left to write

  // The PLANC index was written in spite of the EXTRA failure: reopened, it still finds the
  // inserted account.
  ASSERT_EQ(OpenTableIndex(ctx, 2, IndexFilePath(ctx, "PLANC")), IndexStatus::kOk);
  EXPECT_EQ(FindRecord(ctx, 2, 1, "430").record, 1);
}

}  // namespace
}  // namespace xfer
