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

  // The records of slot 2 in the order of `key`, walked with F and N.
  std::vector<int> Walk(int key) {
    std::vector<int> records;
    for (std::int16_t status = SendEngine(ctx, "F\\" + std::to_string(key) + "\\2"); status == 0;
         status = SendEngine(ctx, "N\\2")) {
      records.push_back(ctx.engine_channel.record);
    }
    return records;
  }

  int Search(int key, int slot, std::string_view value) {
    return SendEngine(ctx, "S\\" + std::to_string(key) + "\\" + std::to_string(slot) + "\\" +
                               std::string(value)) == 0
               ? ctx.engine_channel.record
               : 0;
  }

  // The engine's answer to "/O/" for a table open without index in `slot`.
  std::int16_t OpenStatus(std::string_view table, int slot) {
    std::ifstream in(ctx.program_folder / (std::string(table) + ".QXa"), std::ios::binary);
    LoadKeyDefinitions(std::string(std::istreambuf_iterator<char>(in), {}), Slot(ctx, slot));
    return SendEngine(ctx, "/O/" + IndexFilePath(ctx, table).string() + "/" + std::to_string(slot));
  }

  fixtures::TempFolder folder;
  fixtures::ScriptedPort port;
  StoreContext ctx;
};

TEST_F(IndexEngineTest, OpeningWithIndexCoversRecordsWrittenBeforeByEveryKey) {
  WriteJournal();
  OpenTable(ctx, 2, "EXTRA", true);
  EXPECT_EQ(Walk(1), (std::vector<int>{2, 4, 1, 5, 3}));  // entry, then record
  EXPECT_EQ(Walk(2), (std::vector<int>{2, 4, 3, 1, 5}));  // date (1999 before 2003), entry
  EXPECT_EQ(Walk(3), (std::vector<int>{3, 1, 2, 5, 4}));  // account, date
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
  ASSERT_EQ(SendEngine(ctx, "K"), 0);

  OpenTable(ctx, 2, "EXTRA", false);
  EXPECT_EQ(OpenStatus("EXTRA", 2), 0);  // the index written by "K" matches its data
  EXPECT_EQ(Walk(2), (std::vector<int>{6, 2, 4, 3, 1, 5}));
  EXPECT_EQ(Search(3, 2, "1000000        990101"), 6);
}

TEST_F(IndexEngineTest, MissingDamagedOrStaleIndexesAreRebuilt) {
  WriteJournal();
  OpenTable(ctx, 2, "EXTRA", true);
  CloseTables(ctx);
  SendEngine(ctx, "K");
  const std::string index = folder.Read("EXTRA01.QXC");
  ASSERT_FALSE(index.empty());

  const auto status_of = [&](const std::string& index_bytes) {
    folder.Write("EXTRA01.QXC", index_bytes);
    OpenTable(ctx, 2, "EXTRA", false);
    const std::int16_t status = OpenStatus("EXTRA", 2);
    CloseTables(ctx);
    SendEngine(ctx, "K");
    return status;
  };
  EXPECT_EQ(status_of(index), 0);
  std::string damaged = index;
  damaged[damaged.size() - 3] ^= 0x20;
  for (const std::string& bad :
       {std::string(), index.substr(0, 40), index.substr(0, 60), damaged}) {
    const std::int16_t status = status_of(bad);
    EXPECT_NE(status, 0);
    EXPECT_NE(status, 26);
  }

  // A record changed behind the engine's back makes the index stale; opening rebuilds it.
  folder.Write("EXTRA01.QXC", index);
  std::string data = folder.Read("EXTRA01.QXd");
  data.replace(0, 6, "980101");
  folder.Write("EXTRA01.QXd", data);
  OpenTable(ctx, 2, "EXTRA", false);
  EXPECT_NE(OpenStatus("EXTRA", 2), 0);
  OpenTable(ctx, 2, "EXTRA", true);
  EXPECT_EQ(Walk(2).front(), 1);
  EXPECT_NE(folder.Read("EXTRA01.QXC"), index);
}

TEST_F(IndexEngineTest, AnIndexCopiedUnderAnotherCodeStillOpens) {
  WriteJournal();
  OpenTable(ctx, 2, "EXTRA", true);
  CloseTables(ctx);
  SendEngine(ctx, "K");
  folder.Write("EXTRA07.QXd", folder.Read("EXTRA01.QXd"));
  folder.Write("EXTRA07.QXC", folder.Read("EXTRA01.QXC"));
  ctx.company_code = "07";
  OpenTable(ctx, 2, "EXTRA", false);
  EXPECT_EQ(OpenStatus("EXTRA", 2), 0);
  EXPECT_EQ(Walk(1), (std::vector<int>{2, 4, 1, 5, 3}));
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
  SendEngine(ctx, "K");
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
  std::ifstream definition(ctx.program_folder / "EXTRA.QXa", std::ios::binary);
  LoadKeyDefinitions(std::string(std::istreambuf_iterator<char>(definition), {}), Slot(ctx, 2));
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

TEST_F(IndexEngineTest, BadCommandsGetAStatus) {
  for (const char* command :
       {"", "X", "S\\1\\1\\43", "N\\9", "I\\1\\43", "/O/", "/C/a/ 1/ 1/A/ 12"}) {
    EXPECT_NE(SendEngine(ctx, command), 0) << command;
  }
  OpenTable(ctx, 1, "PLANC", true);
  EXPECT_NE(SendEngine(ctx, "I\\1\\43"), 0);  // a key text shorter than the key
}

}  // namespace
}  // namespace xfer
