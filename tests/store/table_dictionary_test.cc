/*
 * Checks the table dictionary: the slots of a StoreContext, each holding one open table and its
 * field values, and the calls that open tables, read and write records, append blocks and insert
 * through the index. Data files are found whatever the case of their names, and are created empty
 * when absent. Records are fixed length; numbers are packed on write and shown as text on read. A
 * trailing partial record is ignored and later overwritten. Failures end in StopProgram, and
 * RetryStep shows how a failing file step is repeated silently before the user is asked.
 */
#include "store/table_dictionary.h"

#include <gtest/gtest.h>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/codecs.h"
#include "store/stop_program.h"
#include "store/table_block.h"
#include "store/table_retry.h"

namespace xfer {
namespace {

// A company folder with the bundled Tabulon definitions as its program folder.
class TableDictionary : public ::testing::Test {
 protected:
  TableDictionary() : ctx(port) {
    ctx.program_folder = std::filesystem::path(XFER_SOURCE_DIR) / "tabulon";
    ctx.data_folder = folder.path();
  }
  fixtures::TempFolder folder;
  fixtures::ScriptedPort port;
  StoreContext ctx;
};

TEST_F(TableDictionary, OpenTableCreatesAMissingDataFileEmpty) {
  // The created file keeps the case given, with "01" and ".QXd" added, as the check below shows.
  OpenTable(ctx, 2, "extra", false);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "extra01.QXd"));
  EXPECT_EQ(RecordCount(ctx, 2), 0);
  // A freshly opened slot holds blanks in its fields.
  EXPECT_TRUE(Slot(ctx, 2).Field(4).value.find_first_not_of(' ') == std::string::npos);
}

TEST_F(TableDictionary, OpenTableFindsFilesWhateverTheirCase) {
  // An existing file whose name differs only in case is used instead of a new one being created.
  folder.Write("Planc01.qxd", "");
  OpenTable(ctx, 1, "PLANC", false);
  EXPECT_EQ(Slot(ctx, 1).data_path.filename(), "Planc01.qxd");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "PLANC01.QXd"));
}

TEST_F(TableDictionary, WriteRecordPacksNumbersAndReadRecordShowsThem) {
  OpenTable(ctx, 2, "IVA01", false);
  TableSlot& iva = Slot(ctx, 2);
  iva.SetLogical(1, "4300001");
  // A number field takes the leading number of the text after skipping blanks; the trailing text
  // is dropped.
  iva.SetLogical(6, "  1234.5 euros");  // leading number, blanks skipped
  iva.SetLogical(13, "16");
  iva.SetLogical(15, "abc");  // no number: 0
  iva.SetLogical(17, "-0.25");
  iva.SetLogical(11, "A30115");
  // Writing record 2 of an empty file extends the file to two records and leaves record 1 as zero
  // bytes.
  WriteRecord(ctx, 2, 2);  // record 2 of an empty file: record 1 reads as bytes 0
  ASSERT_EQ(RecordCount(ctx, 2), 2);

  const std::string raw =
      folder.Read("IVA0101.QXd").substr(static_cast<std::size_t>(iva.record_length));
  EXPECT_EQ(raw.substr(static_cast<std::size_t>(iva.Logical(6).offset), 8), PackDouble(1234.5));
  // Field 13 is stored as a 4-byte packed single and field 6 as an 8-byte packed double.
  EXPECT_EQ(raw.substr(static_cast<std::size_t>(iva.Logical(13).offset), 4), PackSingle(16));

  // Blanking the values first means the checks below can only pass if ReadRecord loaded them.
  iva.ClearValues();
  ASSERT_TRUE(ReadRecord(ctx, 2, 2));
  EXPECT_EQ(iva.Logical(1).value.substr(0, 8), "4300001 ");
  // Packed numbers come back as plain decimal text without padding.
  EXPECT_EQ(iva.Logical(6).value, "1234.5");
  EXPECT_EQ(iva.Logical(13).value, "16");
  EXPECT_EQ(iva.Logical(15).value, "0");
  EXPECT_EQ(iva.Logical(17).value, "-0.25");
  EXPECT_EQ(iva.Logical(11).value, "A30115");
  // Record 3 is past the end and record numbers start at 1, so both reads return false.
  EXPECT_FALSE(ReadRecord(ctx, 2, 3));
  EXPECT_FALSE(ReadRecord(ctx, 2, 0));

  // ReadField returns a field's stored bytes without unpacking them, and an empty string for a
  // record past the end.
  EXPECT_EQ(ReadField(ctx, 2, 2, iva.PositionOf(13)), PackSingle(16));
  EXPECT_EQ(ReadField(ctx, 2, 3, 1), "");
}

TEST_F(TableDictionary, BlocksAppendAfterTheLastWholeRecord) {
  OpenTable(ctx, 2, "EXTRA", false);
  TableSlot& extra = Slot(ctx, 2);
  const auto length = static_cast<std::size_t>(extra.record_length);
  {
    // The block holds two records' bytes, so it writes after the second record. The third record
    // is written when the block is destroyed at the end of the scope, as the count of 3 afterwards
    // shows.
    TableBlock block(ctx, 2, 2 * length);  // flushes every second record
    for (const char* entry : {"000001", "000002", "000003"}) {
      extra.SetLogical(3, entry);
      extra.SetLogical(6, PackDouble(100));
      block.Add();
    }
    EXPECT_EQ(block.records_added(), 3);
  }
  ASSERT_EQ(RecordCount(ctx, 2), 3);
  const std::string bytes = folder.Read("EXTRA01.QXd");
  EXPECT_EQ(bytes.substr(static_cast<std::size_t>(extra.Logical(3).offset), 6), "000001");
  EXPECT_EQ(bytes.substr(2 * length + static_cast<std::size_t>(extra.Logical(3).offset), 6),
            "000003");

  // A trailing fragment is ignored on reading and overwritten by the next append.
  CloseTable(ctx, 2);
  // "fragment" is 8 bytes, shorter than a record.
  folder.Write("EXTRA01.QXd", bytes + "fragment");
  OpenTable(ctx, 2, "EXTRA", false);
  // The fragment does not count as a record.
  EXPECT_EQ(RecordCount(ctx, 2), 3);
  extra.SetLogical(3, "000004");
  std::string record(length, ' ');
  // LayRecord writes the slot's current values into the buffer in record layout. AppendBlock then
  // puts the buffer after record 3, over the fragment, so the file ends at exactly 4 records.
  extra.LayRecord(record.data());
  AppendBlock(ctx, 2, record);
  CloseTable(ctx, 2);
  EXPECT_EQ(folder.Read("EXTRA01.QXd").size(), 4 * length);
  OpenTable(ctx, 2, "EXTRA", false);
  ReadLeadFields(ctx, 2, 4);
  // Field 1 was never set before record 4 was laid, so it reads back as its 6 blanks.
  EXPECT_EQ(extra.Field(1).value, "      ");
}

TEST_F(TableDictionary, SlotNumbersOutsideTheDictionaryStop) {
  EXPECT_THROW(Slot(ctx, 0), StopProgram);
  // Slot numbers run from 1 to kTableSlotCount, and anything outside that range stops the program.
  EXPECT_THROW(Slot(ctx, kTableSlotCount + 1), StopProgram);
  EXPECT_THROW(ReadRecord(ctx, 3, 1), StopProgram);  // nothing open in slot 3
}

TEST_F(TableDictionary, IndexFailuresStopWithTheCommand) {
  OpenTable(ctx, 2, "PLANC", false);  // no index open for the slot
  for (const bool indexados : {false, true}) {
    try {
      // InsertRecord needs an open index. The flag only changes the prefix of the stop message.
      InsertRecord(ctx, 2, indexados);
      ADD_FAILURE() << "inserted";
    } catch (const StopProgram& stop) {
      const std::string message = stop.what();
      EXPECT_TRUE(message.ends_with(" 21 I\\2")) << message;  // keys are loaded with the index
      EXPECT_EQ(message.starts_with("ERROR INDEXADOS "), indexados) << message;
    }
  }
  // An index file that cannot be written (a folder stands in its place) stops OpenTable.
  std::filesystem::create_directory(folder.path() / "EXTRA01.QXC");
  EXPECT_THROW(OpenTable(ctx, 3, "EXTRA", true), StopProgram);
}

TEST(TableRetry, AsksAfterFiveHundredSilentAttemptsAndOffersAWayOut) {
  fixtures::ScriptedPort port;
  int attempts = 0;
  port.answers = {Answer::kRetry, Answer::kRetry};
  // The first kSilentRetries attempts produce no message. After that the port is asked before each
  // attempt, and Retry keeps the loop going.
  RetryStep(port, "PLANC01.QXd", [&] { return ++attempts == kSilentRetries + 3; });
  EXPECT_EQ(attempts, kSilentRetries + 3);
  EXPECT_EQ(port.messages.size(), 3u);  // before attempts 501, 502 and 503
  EXPECT_EQ(port.messages[0].buttons, Buttons::kRetryCancel);

  port.messages.clear();
  port.answers = {Answer::kRetry, Answer::kCancel};
  attempts = 0;
  // This step never succeeds. The first Retry buys one more attempt, and Cancel at the second
  // message throws, so attempts stop at kSilentRetries + 1.
  EXPECT_THROW(RetryStep(port, "PLANC01.QXd", [&] { return ++attempts < 0; }), StopProgram);
  EXPECT_EQ(attempts, kSilentRetries + 1);
  EXPECT_EQ(port.messages.size(), 2u);
}

}  // namespace
}  // namespace xfer
