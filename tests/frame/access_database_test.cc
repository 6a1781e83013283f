/*
 * Exercises AccessDatabase and AccessTable on Jet files that the fixtures write into a temporary
 * folder. Each test writes a database, opens it, lists or opens tables by name, and walks rows
 * with Next while reading cells through Value. It checks how cells convert to text, number, date
 * and currency, and covers Null and empty cells, memos and tables spanning many pages. It also
 * checks that damaged or foreign files raise StopProgram with a Spanish message naming the file,
 * that reading leaves the file untouched, and that the password comes from settings.
 */
#include "frame/access_database.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "fixtures/jet_writer.h"
#include "fixtures/scoped_settings.h"
#include "fixtures/temp_folder.h"
#include "frame/settings.h"
#include "store/stop_program.h"

namespace xfer {
namespace {

using fixtures::JetColumn;
using fixtures::JetCurrency;
using fixtures::JetDate;
using fixtures::JetTable;
using fixtures::JetType;
using fixtures::JetValue;
using fixtures::TempFolder;
using fixtures::WriteJetDatabase;

// Stands for a Null cell wherever a fixture row takes a JetValue.
constexpr std::monostate kNull;

// One column of each Jet type. The rows hold ordinary values, a row of all Nulls, and boundary
// values: the smallest 16-bit and both extreme 32-bit integers, 1e300, and a currency of -1.
JetTable EveryType() {
  JetTable table{"Asientos Contables",
                 {{"Año", JetType::kInteger},
                  {"Fecha Factura", JetType::kDate},
                  {"CUENTA", JetType::kText, 12},
                  {"Nivel", JetType::kByte},
                  {"AUXILIAR", JetType::kLong},
                  {"Tipo", JetType::kSingle},
                  {"IMPORTE", JetType::kDouble},
                  {"SALDO", JetType::kCurrency},
                  {"Cerrado", JetType::kBoolean},
                  {"concepto", JetType::kText, 60}},
                 {}};
  table.rows.push_back({std::int64_t{2001}, JetDate{2001, 12, 31}, std::string("43000001"),
                        std::int64_t{255}, std::int64_t{-2147483647 - 1}, 16.5, -0.1,
                        JetCurrency{123456789}, true, std::string("Pago, \"factura\" ñandú € ✓")});
  table.rows.push_back({kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull});
  table.rows.push_back({std::int64_t{-32768}, JetDate{1899, 12, 29, 13, 45, 10}, std::string(),
                        std::int64_t{0}, std::int64_t{2147483647}, std::int64_t{3}, 1e300,
                        JetCurrency{-1}, false, std::string("ab")});
  return table;
}

// The three tables are written in this order, and ListsUserTablesInCatalogOrder expects the same
// order back. VH000398 holds a single row dated 1 March 1998.
std::filesystem::path WriteSample(const TempFolder& folder) {
  auto path = folder.path() / "Contabilidad.mdb";
  WriteJetDatabase(path, {EveryType(),
                          {"Vacía", {{"X", JetType::kLong}}, {}},
                          {"VH000398", {{"fechmov", JetType::kDate}}, {{JetDate{1998, 3, 1}}}}});
  return path;
}

TEST(AccessDatabaseTest, ListsUserTablesInCatalogOrder) {
  TempFolder folder;
  AccessDatabase database(WriteSample(folder));
  EXPECT_EQ(database.TableNames(),
            (std::vector<std::string>{"Asientos Contables", "Vacía", "VH000398"}));
}

TEST(AccessDatabaseTest, ReadsEveryTypeByPositionAndName) {
  TempFolder folder;
  AccessDatabase database(WriteSample(folder));
  // The lookup ignores case, but name() returns the spelling stored in the file.
  AccessTable table = database.OpenTable("asientos contables");
  EXPECT_EQ(table.name(), "Asientos Contables");
  EXPECT_EQ(table.RowCount(), 3u);
  ASSERT_EQ(table.ColumnCount(), 10u);
  EXPECT_EQ(table.ColumnName(1), "Fecha Factura");
  const std::vector<AccessType> types = {
      AccessType::kInteger, AccessType::kDate,   AccessType::kText,   AccessType::kByte,
      AccessType::kLong,    AccessType::kSingle, AccessType::kDouble, AccessType::kCurrency,
      AccessType::kBoolean, AccessType::kText};
  for (std::size_t i = 0; i < types.size(); ++i) EXPECT_EQ(table.ColumnType(i), types[i]) << i;
  EXPECT_EQ(table.FindColumn("AÑO"), 0u);
  EXPECT_EQ(table.FindColumn("fecha factura"), 1u);
  // FindColumn gives an empty optional here, because "Fecha" is only a prefix of "Fecha Factura"
  // and prefixes do not match.
  EXPECT_FALSE(table.FindColumn("Fecha"));

  ASSERT_TRUE(table.Next());
  EXPECT_EQ(table.Value("año").Number(), 2001);
  const AccessDate date = table.Value("FECHA FACTURA").Date();
  EXPECT_EQ(date.day, 31);
  EXPECT_EQ(date.month, 12);
  EXPECT_EQ(date.year, 2001);
  // Dates print as day/month/year; a time part is added only when it is present, as in the third
  // row.
  EXPECT_EQ(table.Value(1).Text(), "31/12/2001");
  EXPECT_EQ(table.Value("cuenta").Text(), "43000001");
  EXPECT_EQ(table.Value(3).Number(), 255);
  EXPECT_EQ(table.Value("auxiliar").Number(), -2147483648.0);
  // A nonzero number counts as true, even a negative one.
  EXPECT_TRUE(table.Value("auxiliar").IsTrue());
  EXPECT_EQ(table.Value("Tipo").Text(), "16.5");
  EXPECT_EQ(table.Value("IMPORTE").Number(), -0.1);
  EXPECT_EQ(table.Value("IMPORTE").Text(), "-0.1");
  EXPECT_EQ(table.Value("SALDO").Currency(), 123456789);
  // Currency is kept in ten-thousandths: 123456789 reads as 12345.6789, and -1 as -0.0001 in the
  // third row.
  EXPECT_EQ(table.Value("SALDO").Text(), "12345.6789");
  EXPECT_TRUE(table.Value("Cerrado").IsTrue());
  // A true boolean reads as -1 when taken as a number.
  EXPECT_EQ(table.Value("Cerrado").Number(), -1);
  EXPECT_EQ(table.Value(9).Text(), "Pago, \"factura\" ñandú € ✓");

  ASSERT_TRUE(table.Next());
  for (std::size_t i = 0; i < table.ColumnCount(); ++i) {
    // Column 8 is the boolean column, which the checks below show is never Null.
    if (i == 8) continue;
    EXPECT_TRUE(table.Value(i).IsNull()) << i;
    EXPECT_EQ(table.Value(i).Text(), "") << i;
    EXPECT_EQ(table.Value(i).Number(), 0) << i;
  }
  EXPECT_FALSE(table.Value(8).IsNull());  // a boolean is never Null
  EXPECT_FALSE(table.Value(8).IsTrue());
  // A Null date reads with year 0.
  EXPECT_EQ(table.Value(1).Date().year, 0);

  ASSERT_TRUE(table.Next());
  EXPECT_EQ(table.Value(0).Number(), -32768);
  EXPECT_EQ(table.Value(1).Text(), "29/12/1899 13:45:10");  // before the day numbers' origin
  EXPECT_FALSE(table.Value("CUENTA").IsNull());             // an empty text is not Null
  EXPECT_EQ(table.Value("CUENTA").Text(), "");
  EXPECT_FALSE(table.Value(3).IsNull());
  EXPECT_EQ(table.Value(3).Number(), 0);
  EXPECT_FALSE(table.Value(3).IsTrue());
  EXPECT_EQ(table.Value(4).Number(), 2147483647);
  // A whole number written into the single column still reads back as exactly 3.
  EXPECT_EQ(table.Value(5).Number(), 3);
  EXPECT_EQ(table.Value(6).Number(), 1e300);
  EXPECT_EQ(table.Value(7).Text(), "-0.0001");
  EXPECT_EQ(table.Value(9).Text(), "ab");  // too short for the compressed form
  EXPECT_FALSE(table.Next());
  EXPECT_FALSE(table.Next());
}

// Covers a memo longer than 3000 characters, a Null memo, an empty memo and one holding multibyte
// characters. Only the Null memo reports IsNull, though both it and the empty memo read as an
// empty string.
TEST(AccessDatabaseTest, ReadsMemoValues) {
  TempFolder folder;
  const std::string long_text = "Asiento de apertura ñ " + std::string(3000, 'x');
  const auto path = folder.path() / "notas.mdb";
  WriteJetDatabase(path, {{"Notas",
                           {{"N", JetType::kLong}, {"Texto", JetType::kMemo}},
                           {{std::int64_t{1}, long_text},
                            {std::int64_t{2}, kNull},
                            {std::int64_t{3}, std::string()},
                            {std::int64_t{4}, std::string("€ ✓")}}}});
  AccessDatabase database(path);
  AccessTable table = database.OpenTable("notas");
  EXPECT_EQ(table.ColumnType(1), AccessType::kMemo);
  std::vector<std::pair<bool, std::string>> memos;
  while (table.Next()) memos.emplace_back(table.Value("texto").IsNull(), table.Value(1).Text());
  EXPECT_EQ(memos, (std::vector<std::pair<bool, std::string>>{
                       {false, long_text}, {true, ""}, {false, ""}, {false, "€ ✓"}}));
}

TEST(AccessDatabaseTest, EmptyTableHasNoRows) {
  TempFolder folder;
  AccessDatabase database(WriteSample(folder));
  AccessTable table = database.OpenTable("VACÍA");
  EXPECT_EQ(table.RowCount(), 0u);
  EXPECT_FALSE(table.Next());
}

// The table must stay readable after the AccessDatabase that opened it has been destroyed.
TEST(AccessDatabaseTest, TableOutlivesTheDatabaseObject) {
  TempFolder folder;
  std::optional<AccessTable> table;
  {
    AccessDatabase database(WriteSample(folder));
    table.emplace(database.OpenTable("VH000398"));
  }
  ASSERT_TRUE(table->Next());
  EXPECT_EQ(table->Value("FECHMOV").Text(), "01/03/1998");
}

TEST(AccessDatabaseTest, ScansThousandsOfRowsOverManyPages) {
  TempFolder folder;
  JetTable big{
      "Diario", {{"N", JetType::kLong}, {"T", JetType::kText, 200}, {"I", JetType::kDouble}}, {}};
  constexpr int kRows = 12000;  // about 600 pages: past what an inline usage map covers
  for (int i = 0; i < kRows; ++i) {
    // Row i holds text of 100 + i % 100 copies of one letter, and every seventh row has a Null
    // double, so the read loop can rebuild what it expects from the row count alone.
    big.rows.push_back({std::int64_t{i},
                        std::string(100 + i % 100, static_cast<char>('a' + i % 26)),
                        i % 7 == 0 ? JetValue{kNull} : JetValue{i * 0.25}});
  }
  auto path = folder.path() / "grande.mdb";
  WriteJetDatabase(path, {big});
  // Confirms the file spans more than 512 pages of 4096 bytes before reading starts, so the scan
  // really crosses that many pages.
  ASSERT_GT(std::filesystem::file_size(path), 512u * 4096u);

  AccessDatabase database(path);
  AccessTable table = database.OpenTable("diario");
  EXPECT_EQ(table.RowCount(), static_cast<std::size_t>(kRows));
  int rows = 0;
  while (table.Next()) {
    ASSERT_EQ(table.Value(0).Number(), rows);
    ASSERT_EQ(table.Value(1).Text().size(), static_cast<std::size_t>(100 + rows % 100));
    ASSERT_EQ(table.Value(2).IsNull(), rows % 7 == 0);
    if (rows % 7 != 0) {
      ASSERT_EQ(table.Value(2).Number(), rows * 0.25);
    }
    ++rows;
  }
  EXPECT_EQ(rows, kRows);
}

// The error must name the missing table. A missing column only stops the program when Value is
// asked for it.
TEST(AccessDatabaseTest, MissingTableOrColumnStopsTheProgram) {
  TempFolder folder;
  AccessDatabase database(WriteSample(folder));
  try {
    database.OpenTable("Cuentas");
    FAIL();
  } catch (const StopProgram& stop) {
    EXPECT_NE(std::string(stop.what()).find("Cuentas"), std::string::npos);
  }
  AccessTable table = database.OpenTable("VH000398");
  ASSERT_TRUE(table.Next());
  EXPECT_THROW(table.Value("titulo"), StopProgram);
}

// Writes a copy of a good database changed by `damage`.
std::filesystem::path Damaged(const TempFolder& folder, std::string_view name,
                              void (*damage)(std::string& bytes)) {
  // WriteSample rewrites Contabilidad.mdb on each call; the damaged copy is then saved beside it
  // under `name`.
  std::ifstream in(WriteSample(folder), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  damage(bytes);
  return folder.Write(name, bytes);
}

// Every table is read to the end, so damage anywhere in the file must surface as StopProgram. The
// message must contain both the file's name and the expected fragment. A file that does not exist
// also stops the program.
TEST(AccessDatabaseTest, RefusesFilesThatAreNotWholeJetDatabases) {
  struct Case {
    const char* name;
    void (*damage)(std::string& bytes);
    const char* message;  // part of the message
  };
  // The cases are foreign text, an empty file, one changed byte near the start, one changed byte
  // at 0x14, a file cut 1000 bytes short, a file cut to two pages, and single bytes changed inside
  // page 2.
  const Case cases[] = {
      {"texto.mdb", [](std::string& b) { b = "CUENTA;TITULO\n4300;Clientes\n"; },
       "no es una base de datos de Access"},
      {"vacio.mdb", [](std::string& b) { b.clear(); }, "no es una base de datos de Access"},
      {"firma.mdb", [](std::string& b) { b[6] = 'X'; }, "no es una base de datos de Access"},
      {"version.mdb", [](std::string& b) { b[0x14] = 0x40; }, "no es una base de datos de Access"},
      {"cortado.mdb", [](std::string& b) { b.resize(b.size() - 1000); }, "incompleta"},
      {"cabecera.mdb", [](std::string& b) { b.resize(4096 * 2); }, "incompleta"},
      {"catalogo.mdb", [](std::string& b) { b[2 * 4096] = 0x01; }, "dañada"},
      {"cadena.mdb", [](std::string& b) { b[2 * 4096 + 4] = 0x7F; }, "dañada"},
      {"mapa.mdb", [](std::string& b) { b[2 * 4096 + 55 + 3] = 0x7F; }, "dañada"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const auto path = Damaged(folder, c.name, c.damage);
    try {
      AccessDatabase database(path);
      for (const std::string& name : database.TableNames()) {
        AccessTable table = database.OpenTable(name);
        while (table.Next()) {
        }
      }
      ADD_FAILURE() << c.name << " was read";
    } catch (const StopProgram& stop) {
      EXPECT_NE(std::string(stop.what()).find(path.filename().string()), std::string::npos)
          << stop.what();
      EXPECT_NE(std::string(stop.what()).find(c.message), std::string::npos) << stop.what();
    }
  }
  EXPECT_THROW(AccessDatabase(folder.path() / "falta.mdb"), StopProgram);
}

// Sends libmdb's complaints about damaged pages (written to stderr) away for a while.
class QuietErrors {
 public:
  // The original stderr is saved with dup before descriptor 2 is pointed at /dev/null; the
  // destructor puts it back.
  QuietErrors() : saved_(dup(2)) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(null);
  }
  ~QuietErrors() {
    dup2(saved_, 2);
    close(saved_);
  }
  // Copying is deleted because two copies would each restore and close the same saved descriptor.
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  int saved_;
};

// Every page after the first is damaged in turn, one byte at a time, set to 0x00 and then to 0xFF.
// Each attempt must either read through or stop with StopProgram, never crash. Both outcomes must
// occur at least once.
TEST(AccessDatabaseTest, DamagedPagesNeverCrash) {
  TempFolder folder;
  const std::string good = folder.Read(WriteSample(folder).filename().string());
  int stopped = 0;
  int read = 0;
  QuietErrors quiet;
  // Page headers, first row offsets and the end of the last row of each page after the header.
  for (std::size_t page = 1; page < good.size() / 4096; ++page) {
    // The step walks offsets 0, 2, …, 22, then jumps from 24 straight to 4088, then goes byte by
    // byte to 4095.
    for (std::size_t at = 0; at < 4096; at += at < 24 ? 2 : at < 4088 ? 4088 - at : 1) {
      for (char byte : {'\x00', '\xFF'}) {
        std::string bytes = good;
        bytes[page * 4096 + at] = byte;
        const auto path = folder.Write("roto.mdb", bytes);
        try {
          AccessDatabase database(path);
          for (const std::string& name : database.TableNames()) {
            AccessTable table = database.OpenTable(name);
            // At most 100 rows per table are read to keep the many runs short, and Text() is
            // called on every cell so each value is decoded.
            for (int rows = 0; rows < 100 && table.Next(); ++rows) {
              for (std::size_t i = 0; i < table.ColumnCount(); ++i) table.Value(i).Text();
            }
          }
          ++read;
        } catch (const StopProgram&) {
          ++stopped;
        }
      }
    }
  }
  EXPECT_GT(stopped, 0);
  EXPECT_GT(read, 0);
}

TEST(AccessDatabaseTest, DamagedTableDefinitionStopsWhenTheTableIsOpened) {
  TempFolder folder;
  // Page 3 is the catalog's data page; the first user table's definition follows it.
  const auto path = Damaged(folder, "tabla.mdb", [](std::string& b) { b[4 * 4096] = 0x01; });
  AccessDatabase database(path);
  EXPECT_THROW(database.OpenTable("Asientos Contables"), StopProgram);
  AccessTable other = database.OpenTable("VH000398");
  EXPECT_TRUE(other.Next());
}

// After a full read, the file's bytes and modification time must be unchanged, and no other file
// may appear in the folder.
TEST(AccessDatabaseTest, ReadingLeavesTheFileUnchanged) {
  TempFolder folder;
  const auto path = WriteSample(folder);
  const std::string before = folder.Read(path.filename().string());
  const auto modified = std::filesystem::last_write_time(path);
  {
    AccessDatabase database(path);
    AccessTable table = database.OpenTable("Asientos Contables");
    while (table.Next()) {
    }
  }
  EXPECT_EQ(folder.Read(path.filename().string()), before);
  EXPECT_EQ(std::filesystem::last_write_time(path), modified);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// ScopedSettings points the settings at a file in the temporary folder. AccessPassword gives its
// default while the setting is absent and follows WriteSetting once it is set.
TEST(AccessDatabaseTest, PasswordIsASettingWithItsDefault) {
  TempFolder folder;
  fixtures::ScopedSettings settings(folder.path() / "settings.ini");
  EXPECT_EQ(AccessPassword(), "quelmix");
  WriteSetting("AccessPassword", "otra");
  EXPECT_EQ(AccessPassword(), "otra");
}

}  // namespace
}  // namespace xfer
