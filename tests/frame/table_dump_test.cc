/*
 * Tests DumpTable, which writes a store file as text: a line of field names, then one
 * '|'-separated line per record, in file order or in the order of a key. Tables are first written
 * through the store: OpenTable, a TableBlock whose Add appends the slot's current fields, then
 * CloseTables. Header files show one named field per line. Location lists show code and name.
 * Anything that is not a readable store file stops with a StopProgram naming its path and the
 * reason.
 */
#include "frame/table_dump.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/codecs.h"
#include "store/header_record.h"
#include "store/location_list.h"
#include "store/stop_program.h"
#include "store/table_block.h"
#include "store/table_dictionary.h"
#include "store/table_index.h"

namespace xfer {
namespace {

namespace fs = std::filesystem;

// The names line of a journal dump, in logical field order; a record line has the same nine
// fields.
const std::string kJournalNames =
    "Fecha|Cuenta|Asiento|Concepto|DebeHaber|Importe|Marca|TipoApunte|Departamento\n";

class TableDump : public ::testing::Test {
 protected:
  TableDump() : ctx(port) {
    // The table definitions come from the program folder. Company code 05 makes the journal
    // EXTRA05.QXd.
    ctx.program_folder = fs::path(XFER_SOURCE_DIR) / "tabulon";
    ctx.data_folder = folder.path();
    ctx.company_code = "05";
  }

  // Key 0 dumps in file order; any other key dumps in that key's order.
  std::string Dump(const std::string& name, int key = 0) {
    std::ostringstream out;
    DumpTable(port, ctx.program_folder, folder.path() / name, key, out);
    return out.str();
  }

  // Writes the journal EXTRA05.QXd without index: one record per {Fecha, Cuenta, Asiento,
  // Concepto}, the other fields blank.
  void WriteJournal(const std::vector<std::array<std::string, 4>>& records) {
    OpenTable(ctx, 2, "EXTRA", false);
    {
      // The block has its own scope, so it is gone before CloseTables runs.
      TableBlock block(ctx, 2);
      TableSlot& extra = Slot(ctx, 2);
      for (const auto& record : records) {
        for (int logical = 1; logical <= 4; ++logical) {
          extra.SetLogical(logical, record[logical - 1]);
        }
        block.Add();
      }
    }
    CloseTables(ctx);
  }

  // Every entry of the folder: name -> size and modification time.
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Listing() const {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> listing;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
      listing[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time()};
    }
    return listing;
  }

  fixtures::TempFolder folder;
  fixtures::ScriptedPort port;
  StoreContext ctx;
};

TEST_F(TableDump, RecordsInFileOrderOrInKeyOrder) {
  OpenTable(ctx, 2, "EXTRA", false);
  {
    TableBlock block(ctx, 2);
    TableSlot& extra = Slot(ctx, 2);
    extra.SetLogical(1, "A30115");
    extra.SetLogical(2, "4300001");
    extra.SetLogical(3, "000002");
    extra.SetLogical(4, "Cobro a\xF1o");  // Windows-1252
    extra.SetLogical(5, "1");
    // Amounts are stored packed and dumped as plain numbers.
    extra.SetLogical(6, PackDouble(100.25));
    extra.SetLogical(8, "1");
    block.Add();
    // Fields not set again keep their earlier values, so the second record shares the first one's
    // Cuenta.
    extra.SetLogical(1, "991231");
    extra.SetLogical(3, "000001");
    extra.SetLogical(4, "");
    extra.SetLogical(5, "2");
    // A huge amount prints in full digits, without an exponent.
    extra.SetLogical(6, PackDouble(-1e20));
    extra.SetLogical(8, "A");
    block.Add();
  }
  CloseTables(ctx);
  // The empty seventh and ninth fields show as nothing between bars, and the Windows-1252 byte
  // shows as UTF-8.
  const std::string first = "A30115|4300001|000002|Cobro año|1|100.25||1|\n";
  const std::string second = "991231|4300001|000001||2|-100000000000000000000||A|\n";
  // The lower-case name still finds EXTRA05.QXd.
  EXPECT_EQ(Dump("extra05.qxd"), kJournalNames + first + second);
  // Key 1 orders by Asiento, so 000001 comes before 000002.
  EXPECT_EQ(Dump("EXTRA05.QXd", 1), kJournalNames + second + first);
  EXPECT_EQ(Dump("EXTRA05.QXd", 2), kJournalNames + second + first);  // 1999 before 2003
}

TEST_F(TableDump, KeyOrderIsTheIndexEnginesOrder) {
  // Enough records that a sort which does not keep equal keys in record order shows it.
  // "\361" is a Windows-1252 letter, a byte above every digit.
  const std::string entries[] = {"000002", "\36100001", "000001"};
  std::vector<std::array<std::string, 4>> records;
  // Forty records with two dates, two accounts and three entries repeat each key many times.
  for (int i = 0; i < 40; ++i) {
    records.push_back({i % 4 == 0 ? "030102" : "030101", i % 2 == 0 ? "5720001" : "4300001",
                       entries[i % 3], "r" + std::to_string(i)});
  }
  WriteJournal(records);
  std::vector<std::string> lines;
  std::istringstream file_order(Dump("EXTRA05.QXd"));
  for (std::string line; std::getline(file_order, line);) lines.push_back(line + "\n");

  for (const int key : {1, 3}) {  // Asiento; Cuenta and Fecha
    std::string expected = lines[0];
    // Opening with the index lets FirstRecord and NextRecord walk the index engine's own order,
    // which is the expected order of the dump.
    OpenTable(ctx, 2, "EXTRA", true);
    for (IndexRecord at = FirstRecord(ctx, 2, key); at; at = NextRecord(ctx, 2)) {
      // Record numbers start at 1, so lines[record] skips the names line held at lines[0].
      expected += lines[static_cast<std::size_t>(at.record)];
    }
    CloseTables(ctx);
    SaveIndexes(ctx);
    EXPECT_EQ(Dump("EXTRA05.QXd", key), expected) << "key " << key;
  }
}

TEST_F(TableDump, KeyOrderChangesNoFile) {
  WriteJournal(
      {{"030102", "4300001", "000002", "segundo"}, {"030101", "5720001", "000001", "primero"}});
  const auto before = Listing();
  EXPECT_EQ(Dump("EXTRA05.QXd", 1), kJournalNames +
                                        "030101|5720001|000001|primero|||||\n"
                                        "030102|4300001|000002|segundo|||||\n");
  EXPECT_EQ(Dump("EXTRA05.QXd", 3), kJournalNames +
                                        "030102|4300001|000002|segundo|||||\n"
                                        "030101|5720001|000001|primero|||||\n");
  // A missing table with a key also throws, and still changes no file.
  EXPECT_THROW(Dump("EXTRA06.QXd", 1), StopProgram);
  EXPECT_EQ(Listing(), before);
}

TEST_F(TableDump, RefusesWhatIsNotATabulonFileNamingIt) {
  WriteJournal({{"030101", "5720001", "000001", "primero"}});
  folder.Write("EXTRA06.QXd", "");
  folder.Write("notes.txt", "x");
  folder.Write("NADA01.QXd", "x");
  // 121 bytes fall one short of one record.
  folder.Write("EXTRA07.QXd", std::string(121, ' '));  // a record is 122 bytes
  folder.Write("Corta.QXt", std::string(kHeaderSize - 1, ' '));
  // The second line separates code and name with a blank instead of a tab.
  folder.Write("UBICA05.QXG", "A01\tAlmacen\r\nB02 Nave\r\n");
  struct Case {
    const char* name;
    int key;
    const char* why;
  };
  const Case cases[] = {
      {"PLANC05.QXd", 0, "no existe"},
      {"EXTRA06.QXd", 0, "vacío"},
      {"notes.txt", 0, "no es un archivo de Tabulon"},
      {"NADA01.QXd", 0, "no hay definición"},
      {"EXTRA07.QXd", 0, "menos que un registro"},
      {"EXTRA05.QXd", 4, "no tiene la clave 4"},
      {"Corta.QXt", 0, "no es un archivo de cabecera"},
      {"UBICA05.QXG", 0, "la línea 2"},
      {"UBICA05.QXG", 1, "clave"},
  };
  for (const Case& c : cases) {
    try {
      Dump(c.name, c.key);
      ADD_FAILURE() << c.name << " was shown";
    } catch (const StopProgram& stop) {
      const std::string message = stop.what();
      // Each message names the full path as well as the reason.
      EXPECT_NE(message.find((folder.path() / c.name).string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.why), std::string::npos) << message;
    }
  }
}

TEST_F(TableDump, TrailingFragmentIsShownAsAWarning) {
  WriteJournal({{"030101", "5720001", "000001", "primero"}});
  const fs::path path = folder.path() / "EXTRA05.QXd";
  // Five stray bytes after the last whole record.
  folder.Write("EXTRA05.QXd", folder.Read("EXTRA05.QXd") + "03010");
  // The fragment is not dumped as a record; it only produces the one warning.
  EXPECT_EQ(Dump("EXTRA05.QXd"), kJournalNames + "030101|5720001|000001|primero|||||\n");
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].icon, Icon::kWarning);
  EXPECT_NE(port.messages[0].text.find(path.string() + ": los 5 bytes"), std::string::npos)
      << port.messages[0].text;
}

TEST_F(TableDump, NulBytesOfTextsShowAsBlanks) {
  // An all-NUL field shows as empty; NULs inside a text show as blanks.
  WriteJournal({{"030101", std::string(3, '\0'), "000001", std::string("Co\0\0bro", 7)}});
  EXPECT_EQ(Dump("EXTRA05.QXd"), kJournalNames + "030101||000001|Co  bro|||||\n");
}

TEST_F(TableDump, HeaderFieldsByName) {
  // A buffer of blanks the size of a header, which HeaderRecord fills in place.
  std::string bytes(kHeaderSize, ' ');
  HeaderRecord header(bytes);
  header.SetText(HeaderField::kCode, "05");
  header.SetText(HeaderField::kName,
                 "Ferreter\xED"
                 "a");
  // The trailing blanks are trimmed in the dump, which shows "Niveles: 234".
  header.SetText(HeaderField::kLevelLengths, "234  ");
  header.Clear(HeaderField::kDataFolder);
  header.SetDouble(HeaderField::kDebitSum, 12.5);
  header.SetDouble(HeaderField::kCreditSum, -12.5);
  folder.Write("Ferreteria.QXt", bytes);
  const std::string text = Dump("ferreteria.qxt");
  EXPECT_NE(text.find("Codigo: 05\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Nombre: Ferretería\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Niveles: 234\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Carpeta: \n"), std::string::npos) << text;
  EXPECT_NE(text.find("SumaDebe: 12.5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("SumaHaber: -12.5\n"), std::string::npos) << text;
}

TEST_F(TableDump, LocationList) {
  // The name's trailing NUL is dropped, and the Windows-1252 text shows as UTF-8.
  WriteLocationList(ctx, {{"A01", "Almac\xE9n central"}, {"B2", std::string("Nave\0", 5)}});
  EXPECT_EQ(Dump("ubica05.qxg"), "Codigo|Nombre\nA01|Almacén central\nB2|Nave\n");
}

}  // namespace
}  // namespace xfer
