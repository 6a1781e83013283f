/*
 * Checks RecordBuilder, which fills the fields of one open table slot, turns each filled set into
 * a record with Add or Insert, and writes the records out with Flush. Values set once stay for
 * later records until Clear blanks them, so a caller sets only what changes between records. Each
 * test first opens the table through the dictionary, because the builder works on a slot of the
 * shared StoreContext. Each test then reads the data file back byte by byte through the fixture's
 * Field helper.
 */
#include "store/record_builder.h"

#include <gtest/gtest.h>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/codecs.h"
#include "store/table_dictionary.h"
#include "store/table_index.h"

namespace xfer {
namespace {

class RecordBuilderTest : public ::testing::Test {
 protected:
  // The context gets the scripted port. Definitions come from the bundled Tabulon folder and data
  // goes to a fresh temporary folder, so every test starts with no data files.
  RecordBuilderTest() : context(port) {
    context.program_folder = XFER_SOURCE_DIR "/tabulon";
    context.data_folder = folder.path();
  }

  // Field `logical` of EXTRA record n (from 1) of the data file.
  std::string Field(const std::string& data, int n, int logical) const {
    // Slot 2 is fixed because every test here opens EXTRA in slot 2. Record n starts at
    // (n-1)*record_length, so field `logical` of record 2 begins at record_length plus that
    // field's offset.
    const TableSlot& extra = context.tables[2];
    const TableField& field = extra.Logical(logical);
    return data.substr(static_cast<std::size_t>((n - 1) * extra.record_length + field.offset),
                       static_cast<std::size_t>(field.stored_width));
  }

  fixtures::TempFolder folder;
  fixtures::ScriptedPort port;
  // Declared after port because its constructor receives port, and members are built in
  // declaration order; moving it up would hand it an unbuilt port.
  StoreContext context;
};

TEST_F(RecordBuilderTest, FieldsArePaddedCutPackedAndKeptUntilCleared) {
  OpenTable(context, 2, "EXTRA", false);
  RecordBuilder lines(context, 2);
  lines.SetText(2, "4300000001");
  // 100 characters go into an 80-byte text field. The stored value is cut to 80 rather than
  // refused.
  lines.SetText(4, std::string(100, 'x'));
  // Amount fields are stored as the 8-byte packed double, not as text.
  lines.SetDouble(6, -100.0);
  lines.Add();
  lines.SetText(2, "57");  // the concept and the amount stay
  lines.Add();
  // Clear blanks every field, so record 3 carries only its entry number, and its amount is 8
  // blanks rather than a packed zero.
  lines.Clear();
  lines.SetText(3, "000001");
  lines.Add();
  lines.Flush();
  EXPECT_EQ(lines.records_added(), 3);

  const std::string data = folder.Read("EXTRA01.QXd");
  ASSERT_EQ(data.size(), 3u * static_cast<std::size_t>(context.tables[2].record_length));
  EXPECT_EQ(Field(data, 1, 2), "4300000001     ");
  EXPECT_EQ(Field(data, 1, 4), std::string(80, 'x'));
  EXPECT_EQ(Field(data, 1, 6), PackDouble(-100.0));
  EXPECT_EQ(Field(data, 1, 1), "      ");  // never set: blanks
  EXPECT_EQ(Field(data, 2, 2), "57             ");
  EXPECT_EQ(Field(data, 2, 6), PackDouble(-100.0));
  EXPECT_EQ(Field(data, 3, 6), std::string(8, ' '));
  EXPECT_EQ(Field(data, 3, 3), "000001");
}

TEST_F(RecordBuilderTest, BlocksGoRightAfterTheLastWholeRecord) {
  OpenTable(context, 2, "EXTRA", false);
  const std::size_t length = static_cast<std::size_t>(context.tables[2].record_length);
  {
    // With room for two records per block, the first four records go out as two full blocks, and
    // the fifth waits for Flush.
    RecordBuilder lines(context, 2, /*block_bytes=*/length * 2);  // two records per write
    for (int i = 1; i <= 5; ++i) {
      lines.SetText(3, std::to_string(i));
      lines.Add();
    }
    lines.Flush();
  }
  // A torn last record (a crash mid-write) is overwritten by the next block.
  CloseTables(context);
  std::string data = folder.Read("EXTRA01.QXd");
  // "torn" is four bytes, shorter than a record, so the file now holds five whole records and a
  // fragment.
  folder.Write("EXTRA01.QXd", data + "torn");
  OpenTable(context, 2, "EXTRA", false);
  RecordBuilder more(context, 2);
  more.SetText(3, "6");
  more.Add();
  more.Flush();

  data = folder.Read("EXTRA01.QXd");
  // Exactly six records: record 6 starts where the fragment began.
  ASSERT_EQ(data.size(), 6 * length);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(Field(data, i, 3), std::to_string(i) + "     ");
}

TEST_F(RecordBuilderTest, PlancIsFilledByPosition) {
  OpenTable(context, 1, "PLANC", false);
  RecordBuilder accounts(context, 1);
  // SetTextAt addresses fields by their position in the definition rather than by logical number.
  accounts.SetTextAt(1, "43");
  accounts.SetTextAt(2, "Clientes");
  accounts.SetTextAt(3, "1");
  accounts.Add();
  accounts.Flush();
  const std::string data = folder.Read("PLANC01.QXd");
  ASSERT_EQ(data.size(), static_cast<std::size_t>(context.tables[1].record_length));
  EXPECT_EQ(data.substr(0, 15), "43             ");
  EXPECT_EQ(data.substr(15, 8), "Clientes");
  // Position 3 starts at byte 95, after the 15-byte code and the 80 bytes before it.
  EXPECT_EQ(data[95], '1');
}

TEST_F(RecordBuilderTest, InsertedRecordsArePlacedByTheIndexWithTheirAmountsExact) {
  // The two inserts become records 1 and 2 of the data file, as the checks at the end show.
  EmptyTableFiles(context, "EXTRA");
  OpenTable(context, 2, "EXTRA", true);
  RecordBuilder lines(context, 2);
  // Amounts whose decimal text is wider than the 8-byte field, entries out of order.
  const struct {
    const char* entry;
    double amount;
  } inserted[] = {{"000002", 123456.78}, {"000001", -98765432.1}};
  for (const auto& [entry, amount] : inserted) {
    lines.SetText(1, StoredDate(2003, 5, 2));
    lines.SetText(2, "4300000001");
    lines.SetText(3, entry);
    lines.SetDouble(6, amount);
    // Insert writes the record and also adds its keys to the open index. Each call must return a
    // positive result.
    EXPECT_GT(lines.Insert(), 0);
  }
  EXPECT_EQ(lines.records_added(), 2);

  // The index knows them in key order without being built again.
  const IndexRecord first = FirstRecord(context, 2, 1);
  ASSERT_TRUE(first);
  ASSERT_TRUE(ReadRecord(context, 2, first.record));
  EXPECT_EQ(context.tables[2].Logical(3).value, "000001");
  // The read-back amount matches its full text, although "-98765432.1" takes 11 characters and the
  // stored field only 8, because it is stored packed.
  EXPECT_EQ(context.tables[2].Logical(6).value, RealText(-98765432.1));
  ASSERT_EQ(SaveIndexes(context), IndexStatus::kOk);
  CloseTables(context);
  const std::string data = folder.Read("EXTRA01.QXd");
  // The data file keeps insertion order; only the index reorders the records.
  EXPECT_EQ(Field(data, 1, 6), PackDouble(123456.78));
  EXPECT_EQ(Field(data, 2, 6), PackDouble(-98765432.1));
}

}  // namespace
}  // namespace xfer
