/*
 * Checks that DbfTable reads a dBase header into fields with offsets, widths and blank value
 * buffers, reads records by 1-based number into those buffers, finds fields by name, treats a
 * missing or empty file as an empty table and stops the program on a header that cannot fit the
 * file.
 */
#include "frame/dbf_table.h"

#include <gtest/gtest.h>

#include "fixtures/dbase_writer.h"
#include "fixtures/temp_folder.h"
#include "store/stop_program.h"

namespace xfer {
namespace {

using fixtures::DbaseColumn;
using fixtures::DbaseWriter;
using fixtures::TempFolder;

// Five fields of each kind in use; the second row is marked deleted.
std::filesystem::path WriteSample(const TempFolder& folder) {
  const auto path = folder.path() / "SUBCTA01.DBF";
  DbaseWriter writer(path, {{"COD", 'C', 10},
                            {"CODIGO", 'C', 4},
                            {"TITULOS", 'C', 20},
                            {"IMPORTE", 'N', 12, 2},
                            {"FECHA", 'D'}});
  writer.Row({"4300001", "X", "Cliente uno", "1234.50", "20030715"});
  writer.Row({"4300002", "Y", "Borrado", "-7", "19991231"}, /*deleted=*/true);
  writer.Close();
  return path;
}

TEST(DbfTableTest, LoadsStructureFromHeader) {
  TempFolder folder;
  DbfTable table(WriteSample(folder));
  EXPECT_EQ(table.field_count(), 5);
  // A 32-byte file header, 32 bytes for each field and one terminator byte.
  EXPECT_EQ(table.header_length(), 32u + 32u * 5 + 1);
  // One deletion-flag byte plus each field's width; the date field is 8 wide.
  EXPECT_EQ(table.record_length(), 1u + 10 + 4 + 20 + 12 + 8);
  EXPECT_EQ(table.record_count(), 2);
  // stored_records counts whole records in the file, so the trailing end-of-file byte adds none.
  EXPECT_EQ(table.stored_records(), 2);  // the end-of-file byte is no record
  // Offsets start after the flag byte: 1 for COD, 1 + 10 = 11 for CODIGO, and 1 + 10 + 4 + 20 + 12
  // = 47 for FECHA.
  EXPECT_EQ(table.field(1).offset, 1u);
  EXPECT_EQ(table.field(2).offset, 11u);
  EXPECT_EQ(table.field(5).offset, 47u);
  EXPECT_EQ(table.field(5).width, 8u);
  // The name comes back as the whole 10-byte name area with its zero padding.
  EXPECT_EQ(table.field(1).name, std::string("COD\0\0\0\0\0\0\0", 10));
  EXPECT_EQ(table.field(3).value, std::string(20, ' '));
}

TEST(DbfTableTest, ReadsRecordsDeletedOnesIncluded) {
  TempFolder folder;
  DbfTable table(WriteSample(folder));
  // Records are numbered from 1; a failed read leaves the value buffers as they were.
  EXPECT_FALSE(table.ReadRecord(0));
  EXPECT_EQ(table.field(1).value, std::string(10, ' '));  // record 0 leaves the buffers alone
  ASSERT_TRUE(table.ReadRecord(2));
  // Field 0 is the deletion flag: "*" for a deleted record, a blank otherwise, and deleted records
  // are still read.
  EXPECT_EQ(table.field(0).value, "*");
  EXPECT_EQ(table.field(3).value, "Borrado             ");
  EXPECT_EQ(table.field(4).value, "          -7");
  ASSERT_TRUE(table.ReadRecord(1));
  EXPECT_EQ(table.field(0).value, " ");
  EXPECT_EQ(table.field(5).value, "20030715");
  EXPECT_FALSE(table.ReadRecord(3));  // past the last whole record
  EXPECT_EQ(table.field(5).value, "20030715");
}

TEST(DbfTableTest, FindsFieldsByExactOrPrefixName) {
  TempFolder folder;
  DbfTable table(WriteSample(folder));
  // The index is 1-based; a prefix match on COD hits COD and CODIGO, and the later one is
  // returned. The third argument is returned when nothing matches.
  EXPECT_EQ(table.FindField("COD", DbfMatch::kExact), 1);
  EXPECT_EQ(table.FindField("COD", DbfMatch::kPrefix), 2);  // the last match wins
  EXPECT_EQ(table.FindField("TITULO", DbfMatch::kExact, -1), -1);
  EXPECT_EQ(table.FindField("TITULO", DbfMatch::kPrefix), 3);
  EXPECT_EQ(table.FindField("CIF", DbfMatch::kExact, 7), 7);  // no match keeps the previous index
}

TEST(DbfTableTest, MissingOrEmptyFileIsAnEmptyTable) {
  TempFolder folder;
  for (const char* name : {"NONE.DBF", "EMPTY.DBF"}) {
    // Only EMPTY.DBF is written, as a zero-length file; NONE.DBF stays absent.
    if (std::string(name) == "EMPTY.DBF") folder.Write(name, "");
    DbfTable table(folder.path() / name);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.field_count(), 0);
    EXPECT_EQ(table.record_length(), 0u);
    EXPECT_EQ(table.stored_records(), 0);
    EXPECT_FALSE(table.ReadRecord(1));
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "NONE.DBF"));  // never created
}

// Fields are read up to the terminator byte while records start at the header length, so padding
// between them is passed over.
TEST(DbfTableTest, PaddedHeaderEndsAtTheTerminator) {
  TempFolder folder;
  std::string bytes = folder.Read(WriteSample(folder).filename().string());
  const std::size_t header_length = 32 + 32 * 5 + 1;
  bytes.insert(header_length, 64, '\0');  // padding after the terminator, as some writers leave
  // The header length is rewritten little-endian at bytes 8 and 9: 257 gives 1 and 1.
  bytes[8] = static_cast<char>((header_length + 64) & 0xFF);
  bytes[9] = static_cast<char>((header_length + 64) >> 8);
  DbfTable table(folder.Write("PADDED.DBF", bytes));
  EXPECT_EQ(table.field_count(), 5);
  ASSERT_TRUE(table.ReadRecord(1));
  EXPECT_EQ(table.field(1).value, "4300001   ");
}

TEST(DbfTableTest, FindsFileWithoutRegardToCase) {
  TempFolder folder;
  WriteSample(folder);
  DbfTable table(folder.path() / "subcta01.dbf");
  EXPECT_EQ(table.field_count(), 5);
}

// Each case writes a 16-bit value into a good file, at 8 for the header length or 10 for the
// record length, or cuts the file to 11 bytes; every one must throw StopProgram with the file name
// in its text.
TEST(DbfTableTest, RefusesHeadersThatCannotDescribeTheFile) {
  TempFolder folder;
  const std::string good = [&] {
    WriteSample(folder);
    return folder.Read("SUBCTA01.DBF");
  }();
  struct Case {
    const char* what;
    std::size_t at;
    std::string bytes;  // little-endian 16-bit value written at `at`
    std::size_t cut = 0;
  };
  const Case cases[] = {
      {"header length 0", 8, std::string("\0\0", 2)},
      {"negative header length", 8, "\xF0\xFF"},
      {"header length beyond the file", 8, "\xFF\x7F"},
      {"header length below 32", 8, std::string("\x10\0", 2)},
      {"record length 0", 10, std::string("\0\0", 2)},
      {"negative record length", 10, std::string("\x00\x80", 2)},
      {"fields wider than the record", 10, std::string("\x05\0", 2)},
      {"file shorter than the header", 0, "", 11},
  };
  for (const Case& c : cases) {
    // A cut case takes the first bytes only; its empty replacement changes nothing.
    std::string bytes = c.cut ? good.substr(0, c.cut) : good;
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    const auto path = folder.Write("BAD.DBF", bytes);
    try {
      DbfTable table(path);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const StopProgram& stop) {
      EXPECT_NE(std::string(stop.what()).find("BAD.DBF"), std::string::npos) << c.what;
    }
  }
}

// Leading blanks are skipped and reading stops at the first character that cannot continue a
// number, so "12a4" gives 12, "12.5.3" gives 12.5, and a sign followed by a blank gives 0.
TEST(DbfNumberTest, ReadsLeadingNumber) {
  const std::pair<const char*, double> cases[] = {
      {"", 0},       {"   ", 0},       {"  1234.50", 1234.5}, {"-7", -7},
      {"+3", 3},     {"12.5.3", 12.5}, {"12a4", 12},          {" - 4", 0},
      {".25", 0.25}, {"1 2", 1},       {"-0.01", -0.01},      {"9999999999.99", 9999999999.99},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(DbfNumber(text), value) << text;
}

}  // namespace
}  // namespace xfer
