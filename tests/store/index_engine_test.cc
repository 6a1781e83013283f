#include "store/index_engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/codecs.h"
#include "store/index_engine_build.h"
#include "store/table_block.h"
#include "store/table_definition.h"
#include "store/table_dictionary.h"
#include "store/table_index.h"

namespace xfer {
namespace {

struct Line {
  const char* date;
  const char* account;
  const char* entry;
};

// Journal lines written in file order 1..5, deliberately out of every key's order.
const std::vector<Line> kLines = {
    {"A30210", "4300001", "000002"}, {"990105", "5720000", "000001"},
    {"A30115", "4300001", "000003"}, {"990105", "7000000", "000001"},
    {"A30210", "5720000", "000002"},
};

class IndexEngineTest : public ::testing::Test {
 protected:
  IndexEngineTest() : ctx(port) {
    ctx.program_folder = std::filesystem::path(XFER_SOURCE_DIR) / "tabulon";
    ctx.data_folder = folder.path();
  }

  // Writes the lines into EXTRA without index, the way converters do.
  void WriteJournal() {
    OpenTable(ctx, 2, "EXTRA", false);
    TableBlock block(ctx, 2);
    for (const Line& line : kLines) {
      Slot(ctx, 2).SetLogical(1, line.date);
      Slot(ctx, 2).SetLogical(2, line.account);
      Slot(ctx, 2).SetLogical(3, line.entry);
      block.Add();
    }
  }

  // The records of slot 2 in the order of `key`.
  std::vector<std::int64_t> Walk(int key) {
    std::vector<std::int64_t> records;
    for (IndexRecord at = FirstRecord(ctx, 2, key); at; at = NextRecord(ctx, 2)) {
      records.push_back(at.record);
    }
    return records;
  }

  std::int64_t Search(int key, int slot, std::string_view value) {
    return FindRecord(ctx, slot, key, value).record;
  }

  // Loads the keys of `table` into `slot`, where it is open without index.
  void LoadKeys(std::string_view table, int slot) {
    std::ifstream in(ctx.program_folder / (std::string(table) + ".QXa"), std::ios::binary);
    LoadKeyDefinitions(std::string(std::istreambuf_iterator<char>(in), {}), Slot(ctx, slot));
  }

  // The engine's answer to opening the index of a table open without index in `slot`.
  IndexStatus OpenStatus(std::string_view table, int slot) {
    LoadKeys(table, slot);
    return OpenTableIndex(ctx, slot, IndexFilePath(ctx, table));
  }

  fixtures::TempFolder folder;
  fixtures::ScriptedPort port;
  StoreContext ctx;
};

TEST_F(IndexEngineTest, OpeningWithIndexCoversRecordsWrittenBeforeByEveryKey) {
  WriteJournal();
  OpenTable(ctx, 2, "EXTRA", true);
  EXPECT_EQ(Walk(1), (std::vector<std::int64_t>{2, 4, 1, 5, 3}));  // entry, then record
  EXPECT_EQ(Walk(2), (std::vector<std::int64_t>{2, 4, 3, 1, 5}));  // date (1999 before 2003), entry
  EXPECT_EQ(Walk(3), (std::vector<std::int64_t>{3, 1, 2, 5, 4}));  // account, date
  EXPECT_EQ(Search(1, 2, "000002"), 1);
  EXPECT_EQ(Search(2, 2, "A30210000002"), 1);
  EXPECT_EQ(Search(3, 2, "5720000        A30210"), 5);
  EXPECT_EQ(Search(1, 2, "000009"), 0);
}

TEST_F(IndexEngineTest, SearchValuesArePaddedOrCutToTheKeyLength) {
  OpenTable(ctx, 1, "PLANC", true);
  for (const char* account : {"43", "430", "4300001", "57"}) {
    Slot(ctx, 1).Set(1, account);
    InsertRecord(ctx, 1);
  }
  EXPECT_EQ(Search(1, 1, "430"), 2);
  EXPECT_EQ(Search(1, 1, "4300001"), 3);
  EXPECT_EQ(Search(1, 1, "4300001        and more"), 3);
  EXPECT_EQ(Search(1, 1, "4"), 0);
  EXPECT_EQ(Search(2, 1, "43"), 0);  // PLANC has one key
}

TEST_F(IndexEngineTest, InsertsTakeTheNextFreeRecordAndSurviveClosing) {
  WriteJournal();
  OpenTable(ctx, 2, "EXTRA", true);
  Slot(ctx, 2).SetLogical(1, "990101");
  Slot(ctx, 2).SetLogical(2, "1000000");
  Slot(ctx, 2).SetLogical(3, "000000");
  EXPECT_EQ(InsertRecord(ctx, 2), 6);
  EXPECT_EQ(Walk(1).front(), 6);
  CloseTables(ctx);
  ASSERT_EQ(SaveIndexes(ctx), IndexStatus::kOk);

  OpenTable(ctx, 2, "EXTRA", false);
  EXPECT_EQ(OpenStatus("EXTRA", 2), IndexStatus::kOk);  // the index written by "K" matches its data
  EXPECT_EQ(Walk(2), (std::vector<std::int64_t>{6, 2, 4, 3, 1, 5}));
  EXPECT_EQ(Search(3, 2, "1000000        990101"), 6);
}

TEST_F(IndexEngineTest, MissingDamagedOrStaleIndexesAreRebuilt) {
  WriteJournal();
  OpenTable(ctx, 2, "EXTRA", true);
  CloseTables(ctx);
  SaveIndexes(ctx);
  const std::string index = folder.Read("EXTRA01.QXC");
  ASSERT_FALSE(index.empty());

  const auto status_of = [&](const std::string& index_bytes) {
    folder.Write("EXTRA01.QXC", index_bytes);
    OpenTable(ctx, 2, "EXTRA", false);
    const IndexStatus status = OpenStatus("EXTRA", 2);
    CloseTables(ctx);
    SaveIndexes(ctx);
    return status;
  };
  EXPECT_EQ(status_of(index), IndexStatus::kOk);
  EXPECT_EQ(status_of(std::string()), IndexStatus::kMissing);
  std::string damaged = index;
  damaged[damaged.size() - 3] ^= 0x20;
  EXPECT_EQ(status_of(damaged), IndexStatus::kDamaged);
  for (const std::string& cut : {index.substr(0, 40), index.substr(0, 60)}) {
    const IndexStatus status = status_of(cut);
    EXPECT_NE(status, IndexStatus::kOk);
    EXPECT_NE(status, IndexStatus::kCannotOpen);  // which would stop OpenTable
  }

  // A record changed behind the engine's back makes the index stale; opening rebuilds it.
  folder.Write("EXTRA01.QXC", index);
  std::string data = folder.Read("EXTRA01.QXd");
  data.replace(0, 6, "980101");
  folder.Write("EXTRA01.QXd", data);
  OpenTable(ctx, 2, "EXTRA", false);
  EXPECT_EQ(OpenStatus("EXTRA", 2), IndexStatus::kStale);
  OpenTable(ctx, 2, "EXTRA", true);
  EXPECT_EQ(Walk(2).front(), 1);
  EXPECT_NE(folder.Read("EXTRA01.QXC"), index);
}

TEST_F(IndexEngineTest, AnIndexCopiedUnderAnotherCodeStillOpens) {
  WriteJournal();
  OpenTable(ctx, 2, "EXTRA", true);
  CloseTables(ctx);
  SaveIndexes(ctx);
  folder.Write("EXTRA07.QXd", folder.Read("EXTRA01.QXd"));
  folder.Write("EXTRA07.QXC", folder.Read("EXTRA01.QXC"));
  ctx.company_code = "07";
  OpenTable(ctx, 2, "EXTRA", false);
  EXPECT_EQ(OpenStatus("EXTRA", 2), IndexStatus::kOk);
  EXPECT_EQ(Walk(1), (std::vector<std::int64_t>{2, 4, 1, 5, 3}));
}

TEST_F(IndexEngineTest, KeysHoldingBackslashesAndAnyByteAreTakenByLength) {
  OpenTable(ctx, 1, "PLANC", true);
  const std::string odd[] = {std::string("43\\1\\", 5), std::string("\\\x00\xff\x01", 4),
                             std::string("\\"), std::string("43")};
  for (const std::string& account : odd) {
    Slot(ctx, 1).Set(1, account);
    InsertRecord(ctx, 1);
  }
  CloseTables(ctx);
  SaveIndexes(ctx);
  OpenTable(ctx, 1, "PLANC", true);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Search(1, 1, odd[i]), i + 1) << i;
  EXPECT_EQ(Walk(1).size(), 0u);  // slot 2 holds nothing
}

// Runs of a few records, sorted and merged through the temporary file, give the same index file as
// one run in memory: a key always in order (entry), one in order for a while and then not (date),
// one never in order (account) and one whose entries begin alike for more than 32 bytes.
TEST_F(IndexEngineTest, BuildingInSmallRunsGivesTheSameFile) {
  OpenTable(ctx, 2, "EXTRA", false);
  {
    TableBlock block(ctx, 2);
    unsigned seed = 7;
    for (int i = 0; i < 61; ++i) {
      seed = seed * 1103515245u + 12345u;
      const int day = i < 25 ? 1 + i : 1 + static_cast<int>((seed >> 16) % 28);
      Slot(ctx, 2).SetLogical(1, StoredDate(2003, 2, day));
      Slot(ctx, 2).SetLogical(2, std::to_string(4300000 + (seed >> 8) % 7));
      Slot(ctx, 2).SetLogical(3, std::to_string(100000 + i / 2));
      block.Add();
    }
  }
  LoadKeys("EXTRA", 2);
  std::vector<KeyLayout> layouts = KeyLayouts(Slot(ctx, 2));
  // A key longer than the words a merge compares first, alike in them (a blank concept).
  const auto offset = [&](int field) {
    return static_cast<std::size_t>(Slot(ctx, 2).Field(field).offset);
  };
  layouts.push_back({46, {{offset(4), 40}, {offset(1), 6}}});
  std::size_t record_entry_bytes = 0;
  for (const KeyLayout& layout : layouts) record_entry_bytes += layout.key_length + 4;
  const auto build = [&](const char* name, std::size_t run_bytes) {
    const WrittenIndex written = BuildIndexFile(
        folder.path() / name, Slot(ctx, 2).data_path,
        static_cast<std::uint32_t>(Slot(ctx, 2).record_length), "keys", layouts, run_bytes);
    EXPECT_TRUE(written.written);
    EXPECT_EQ(written.records, 61u);
    return folder.Read(name);
  };
  const std::string whole = build("whole.QXC", std::size_t{1} << 20);
  for (std::size_t run_records : {1, 4, 10, 60}) {
    EXPECT_EQ(build("runs.QXC", run_records * record_entry_bytes), whole) << run_records;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "runs.QXC.runs"));
}

// The command channel answers with the status and record of the call each command stands for.
TEST_F(IndexEngineTest, CommandsAnswerWithTheNumbersOfTheirCalls) {
  struct Case {
    const char* command;
    std::int16_t status;
    std::int32_t record;
  };
  const std::string index_path = IndexFilePath(ctx, "PLANC").string();
  const auto run = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(SendEngine(ctx, c.command), c.status) << c.command;
      EXPECT_EQ(ctx.engine_channel.record, c.record) << c.command;
    }
  };
  run({{"", 22, 0},
       {"X", 22, 0},
       {"S\\1", 22, 0},
       {"S\\1\\1\\43", 21, 0},
       {"N\\9", 21, 0},
       {"I\\1\\43", 21, 0},
       {"/O/", 22, 0},
       {"/C/a/ 1/ 1/A/ 12", 22, 0}});

  OpenTable(ctx, 1, "PLANC", false);
  LoadKeys("PLANC", 1);
  const std::string open = "/O/" + index_path + "/1";
  const std::string build = "/C/" + index_path + "/ 15/ 1/A/ 1";
  run({{open.c_str(), 2, 0}, {build.c_str(), 0, 0}, {open.c_str(), 0, 0}});
  for (const char* account : {"43\\1\\", "430", "57"}) {
    Slot(ctx, 1).Set(1, account);
    InsertRecord(ctx, 1);
  }
  // In key order: 430 (record 2), 43\1\ (1), 57 (3).
  run({{"S\\1\\1\\43\\1\\", 0, 1},
       {"N\\1", 0, 3},
       {"N\\1", 1, 0},
       {"F\\1\\1", 0, 2},
       {"S\\1\\1\\9", 1, 0},
       {"F\\2\\1", 1, 0},
       {"I\\1\\43", 20, 0},
       {"K", 0, 0},
       {"N\\1", 21, 0}});
}

}  // namespace
}  // namespace xfer
