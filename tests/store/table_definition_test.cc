/*
 * Checks how a table definition text is parsed into a TableSlot. The text is a run of 33-byte
 * rows: a header row with field count and title, one row per field with width, type and logical
 * number, then key rows. LoadKeyDefinitions reads the key rows from the same text after
 * LoadFieldDefinitions has built the fields. The helpers below build such rows from their parts,
 * so each test can state a definition compactly. Malformed definitions must throw StopProgram with
 * a message naming the fault.
 */
#include "store/table_definition.h"

#include <gtest/gtest.h>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/stop_program.h"
#include "store/table_dictionary.h"

namespace xfer {
namespace {

// One 33-byte definition row: bytes 0-1, 2-7, 8-30 (name), 31-32.
std::string Row(std::string_view lead, std::string_view middle, std::string_view name = "",
                std::string_view tail = "  ") {
  // Lead and middle together fill bytes 0-7, and resize pads a short middle with blanks. For
  // example, Row("05", "") gives "05" followed by six blanks.
  std::string row = std::string(lead) + std::string(middle);
  row.resize(8, ' ');
  std::string padded(name);
  padded.resize(23, ' ');
  return row + padded + std::string(tail);
}

std::string FieldRow(std::string_view width, std::string_view type, std::string_view name,
                     std::string_view logical) {
  // Bytes 2-3 stay blank, 4-5 hold the width and 6-7 the type. The logical number goes into the
  // last two bytes.
  return Row("  ", "  " + std::string(width) + std::string(type), name, logical);
}

// The definition of the worked example: types 1, 3, 8 (width 10), 5 and 2.
std::string FiveFields() {
  // The header row carries the field count 05 and the title. Logical numbers 01, 02, 07, 04, 05
  // differ from positions 1-5, so the tests can tell the two apart.
  return Row("05", "", "Ejemplo") + FieldRow("00", "01", "Entero", "01") +
         FieldRow("00", "03", "Doble", "02") + FieldRow("10", "08", "Texto", "07") +
         FieldRow("00", "05", "Fecha", "04") + FieldRow("00", "02", "Simple", "05");
}

TEST(TableDefinition, TwoDigitNumberReadsBlanksAndLetters) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{" 7", 7}, {"7 ", 7}, {"  ", 0}, {"12", 12}, {"05", 5}, {"I1", 251}, {" 0", 0}};
  // "7 " gives 7, not 70, so a blank on either side is dropped. A letter counts by its distance
  // from '0' in the character codes: 'I' is 25 places on, so "I1" gives 25*10+1 = 251.
  for (const auto& c : cases) EXPECT_EQ(TwoDigitNumber(c.text[0], c.text[1]), c.value) << c.text;
}

TEST(TableDefinition, FieldsGetStoredWidthsOffsetsAndRecordLength) {
  TableSlot slot;
  LoadFieldDefinitions(FiveFields(), "EJEMPLO", "missing", slot);
  ASSERT_EQ(slot.field_count(), 5);
  // Types 1, 3, 5 and 2 have fixed stored widths of 2, 8, 6 and 4 bytes, while type 8 takes its
  // width of 10 from the row. Offsets are running sums (0, 2, 10, 20, 26), and 26+4 gives the
  // record length 30.
  const int widths[] = {2, 8, 10, 6, 4};
  const int offsets[] = {0, 2, 10, 20, 26};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(slot.Field(i + 1).stored_width, widths[i]);
    EXPECT_EQ(slot.Field(i + 1).offset, offsets[i]);
    // Every field starts as blanks to its full stored width.
    EXPECT_EQ(slot.Field(i + 1).value, std::string(static_cast<std::size_t>(widths[i]), ' '));
  }
  EXPECT_EQ(slot.record_length, 30);
  EXPECT_EQ(slot.title, "Ejemplo");
  EXPECT_EQ(slot.PositionOf(7), 3);
  // No field has logical number 3, so the lookup gives position 0, and SetLogical on it stops the
  // program.
  EXPECT_EQ(slot.PositionOf(3), 0);
  EXPECT_THROW(slot.SetLogical(3, "x"), StopProgram);
  slot.SetLogical(7, "abc");
  EXPECT_EQ(slot.Field(3).value, "abc       ");
  // Set addresses by position and cuts to the stored width, so 12 characters become 10.
  slot.Set(3, "0123456789AB");
  EXPECT_EQ(slot.Field(3).value, "0123456789");
}

TEST(TableDefinition, KeyRowsAmongBlankRowsUntilAControlRow) {
  // A key row starts with "I" and the key number. "030102" means position 03, first byte 01,
  // length 02. Blank rows are skipped, and the row starting with \x1A ends key reading, so the I3
  // row after it is never read.
  const std::string definition = FiveFields() + Row("I1", "030102") + Row("  ", "") +
                                 Row("I2", "000104", "", "04") + Row("I1", "010102") +
                                 std::string("\x1A") + std::string(32, ' ') + Row("I3", "030101");
  TableSlot slot;
  LoadFieldDefinitions(definition, "EJEMPLO", "missing", slot);
  LoadKeyDefinitions(definition, slot);
  ASSERT_EQ(slot.key_count(), 2);
  ASSERT_EQ(slot.keys[0].size(), 2u);
  EXPECT_EQ(slot.keys[0][0].position, 3);
  EXPECT_EQ(slot.keys[0][0].first, 1);
  EXPECT_EQ(slot.keys[0][0].length, 2);
  // The second I1 row adds a second part to key 1 instead of starting a new key.
  EXPECT_EQ(slot.keys[0][1].position, 1);
  EXPECT_EQ(slot.keys[1][0].position, 4);  // bytes 2-3 blank: the logical number 04 names it
  // Key 1 takes 2 + 2 bytes and key 2 takes 4 bytes of the date field, so the longest key is 4.
  EXPECT_EQ(KeySizes(slot).longest, 4);
  EXPECT_EQ(KeySizes(slot).count, 2);

  slot.Set(3, "ab");
  // A backslash and a zero byte in a field show that KeyText copies bytes as they are, without
  // escaping.
  slot.Field(1).value = std::string("\\\x00", 2);
  slot.Set(4, "A30115");
  // Each key starts with a backslash, followed by its parts in order: "ab" from field 3, the two
  // raw bytes from field 1, then "A301", the first 4 bytes of field 4.
  EXPECT_EQ(KeyText(slot), std::string("\\ab\\\x00\\A301", 10));
}

TEST(TableDefinition, KeyTextWithoutKeysIsEmpty) {
  TableSlot slot;
  LoadFieldDefinitions(FiveFields(), "EJEMPLO", "missing", slot);
  LoadKeyDefinitions(FiveFields(), slot);
  EXPECT_EQ(KeyText(slot), "");
}

TEST(TableDefinition, BadDefinitionsStopWithAMessage) {
  const std::string many = Row("C1", "") + std::string(4000, ' ');  // "C1" reads as 191
  const struct {
    const char* what;
    std::string bytes;
    const char* message_part;
  } cases[] = {
      {"empty", "", "missing"},
      {"no fields", Row("00", ""), "missing"},
      {"truncated", FiveFields().substr(0, 100), "EJEMPLO"},
      {"over 120 fields", many, "120"},
      {"key on a missing field", FiveFields() + Row("I1", "090101"), "no existe"},
      {"key beyond its field", FiveFields() + Row("I1", "010103"), "sale"},
      {"key number 11", FiveFields() + Row("I;", "010101"), "clave"},
      {"key 2 without key 1", FiveFields() + Row("I2", "010101"), "partes"},
  };
  // Both loaders run in the same order as when a table opens, and any case that passes both is a
  // failure. Field 1 is 2 bytes wide, so first byte 1 with length 3 runs past it. Each message
  // must contain its fragment: the caller's missing text, the table name, the limit 120 or the key
  // wording.
  for (const auto& c : cases) {
    TableSlot slot;
    try {
      LoadFieldDefinitions(c.bytes, "EJEMPLO", "missing", slot);
      LoadKeyDefinitions(c.bytes, slot);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const StopProgram& stop) {
      EXPECT_NE(std::string(stop.what()).find(c.message_part), std::string::npos)
          << c.what << ": " << stop.what();
    }
  }
}

TEST(TableDefinition, OpenTableWithoutDefinitionNamesTheTable) {
  fixtures::TempFolder folder;
  fixtures::ScriptedPort port;
  for (const bool with_folder : {false, true}) {
    ProgramProfile profile;
    // The profile decides whether the stop message also names the folder that was searched. The
    // table name appears either way.
    profile.definition_message_with_folder = with_folder;
    StoreContext ctx(port, profile);
    ctx.program_folder = folder.path();
    ctx.data_folder = folder.path();
    try {
      // The temporary folder holds no NADA definition, so opening must stop.
      OpenTable(ctx, 1, "NADA", false);
      ADD_FAILURE() << "opened";
    } catch (const StopProgram& stop) {
      const std::string message = stop.what();
      EXPECT_NE(message.find("NADA"), std::string::npos);
      EXPECT_EQ(message.find(folder.path().string()) != std::string::npos, with_folder) << message;
    }
  }
}

}  // namespace
}  // namespace xfer
