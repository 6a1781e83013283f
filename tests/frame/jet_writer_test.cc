// The Jet writer and its CSV input, checked through the mdbtools commands.
#include "fixtures/jet_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "fixtures/jet_csv.h"
#include "fixtures/temp_folder.h"

namespace xfer::fixtures {
namespace {

// The standard output of a shell command, or "exit N" appended when it fails.
std::string RunCommand(const std::string& command) {
  // The command's standard output read in 4096-byte chunks until fread returns 0; a nonzero pclose
  // status is appended as it is, not as an exit code.
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "cannot run " + command;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
  int status = pclose(pipe);
  if (status != 0) output += "exit " + std::to_string(status);
  return output;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// -0 N prints each null as N and -T sets the date format the expected texts use; standard error is
// merged so a failure shows up in the compared text.
std::string Export(const std::filesystem::path& database, const std::string& table) {
  return RunCommand("mdb-export -0 N -T '%d/%m/%Y %H:%M:%S' " + Quoted(database.string()) + " " +
                    Quoted(table) + " 2>&1");
}

// A NAME:TYPE header with text widths, then rows ending in CR LF: the second row is all empty
// fields, and others hold quoted commas, doubled quotes, an embedded line break, non-ASCII text
// and the extreme values of each type.
constexpr std::string_view kEveryType =
    "Año:integer,Fecha Factura:date,CUENTA:text(12),Nivel:byte,AUXILIAR:long,Tipo:single,"
    "IMPORTE:double,SALDO:currency,Cerrado:boolean,concepto:text(40)\r\n"
    "2001,31/12/2001,430000,255,-2147483648,16.5,-0.1,12345.6789,1,\"Pago, \"\"factura\"\" "
    "ñandú\"\r\n"
    ",,,,,,,,,\r\n"
    "-32768,01/01/1900 13:45:10,4300,0,2147483647,3.4e38,1e300,-922337203685477.5808,0,€ 100 ✓\r\n"
    "7,29/02/2000,\"dos\nlíneas\",1,0,-0.5,0.000001,0.5,1,x\r\n";

TEST(JetWriterTest, MdbToolsReadEveryTypeBack) {
  TempFolder folder;
  const auto path = folder.path() / "Contabilidad.mdb";
  // Two tables come from CSV, one of them with no rows, and the third is built directly with a
  // memo value over 2000 characters and a null.
  WriteJetDatabase(path, {ReadJetCsv("Asientos Contables", kEveryType),
                          ReadJetCsv("Vacía", "X:long,Y:text(3)\n"),
                          {"Notas",
                           {{"Nota", JetType::kMemo}},
                           {{std::string(2000, 'm') + "ñ"}, {std::monostate{}}}}});
  EXPECT_EQ(RunCommand("mdb-ver " + Quoted(path.string())), "JET4\n");
  // Tables are listed in the order they were given.
  EXPECT_EQ(RunCommand("mdb-tables -1 " + Quoted(path.string())),
            "Asientos Contables\nVacía\nNotas\n");
  // Dates gain a 00:00:00 time, an empty boolean comes back as 0 rather than N, and floating
  // values come back in the tool's own form, such as 3.4e+38, 1e-06 and 0.5000.
  EXPECT_EQ(Export(path, "Asientos Contables"),
            "Año,Fecha Factura,CUENTA,Nivel,AUXILIAR,Tipo,IMPORTE,SALDO,Cerrado,concepto\n"
            "2001,\"31/12/2001 00:00:00\",\"430000\",255,-2147483648,16.5,-0.1,12345.6789,1,"
            "\"Pago, \"\"factura\"\" ñandú\"\n"
            "N,N,N,N,N,N,N,N,0,N\n"
            "-32768,\"01/01/1900 13:45:10\",\"4300\",0,2147483647,3.4e+38,1e+300,"
            "-922337203685477.5808,0,\"€ 100 ✓\"\n"
            "7,\"29/02/2000 00:00:00\",\"dos\nlíneas\",1,0,-0.5,1e-06,0.5000,1,\"x\"\n");
  // A table with no rows exports only its header line.
  EXPECT_EQ(Export(path, "Vacía"), "X,Y\n");
  EXPECT_EQ(Export(path, "Notas"), "Nota\n\"" + std::string(2000, 'm') + "ñ\"\nN\n");
  // The schema is checked column by column for the tool's type name, text columns with their
  // width.
  const std::string schema = RunCommand("mdb-schema " + Quoted(path.string()) + " 2>&1");
  for (const char* column :
       {"[Año]\t\t\tInteger", "[Fecha Factura]\t\t\tDateTime", "[CUENTA]\t\t\tText (12)",
        "[Nivel]\t\t\tByte", "[AUXILIAR]\t\t\tLong Integer", "[Tipo]\t\t\tSingle",
        "[IMPORTE]\t\t\tDouble", "[SALDO]\t\t\tCurrency", "[Cerrado]\t\t\tBoolean",
        "[concepto]\t\t\tText (40)"}) {
    EXPECT_NE(schema.find(column), std::string::npos) << column << "\n" << schema;
  }
}

TEST(JetWriterTest, LargeTableSpansManyPagesAndMapPages) {
  TempFolder folder;
  JetTable table{"Diario", {{"N", JetType::kLong}, {"T", JetType::kText, 200}}, {}};
  constexpr int kRows = 12000;  // about 600 pages: the usage maps need map pages
  for (int i = 0; i < kRows; ++i) {
    // Each row holds its number and 150 copies of a letter cycling through the alphabet.
    table.rows.push_back({std::int64_t{i}, std::string(150, static_cast<char>('a' + i % 26))});
  }
  const auto path = folder.path() / "grande.mdb";
  WriteJetDatabase(path, {table, {"Cuentas", {{"CUENTA", JetType::kText, 12}}, {{"4300"}}}});
  const std::string exported = Export(path, "Diario");
  // One line for each row plus the header line.
  EXPECT_EQ(std::count(exported.begin(), exported.end(), '\n'), kRows + 1);
  // The last row, 11999, must hold its own letter, 'a' + 11999 % 26.
  EXPECT_NE(exported.find("\n11999,\"" + std::string(150, 'a' + 11999 % 26) + "\"\n"),
            std::string::npos);
  // The small table written after the large one still exports its one row.
  EXPECT_EQ(Export(path, "Cuentas"), "CUENTA\n\"4300\"\n");
}

// Each case is refused with invalid_argument: text longer than its width, 256 in a byte, 32768 in
// an integer, text in a long, month 13, a row with more values than columns, and a table without
// columns.
TEST(JetWriterTest, ValuesThatDoNotFitAreRefused) {
  const std::vector<JetTable> cases = {
      {"T", {{"A", JetType::kText, 3}}, {{std::string("abcd")}}},
      {"T", {{"A", JetType::kByte}}, {{std::int64_t{256}}}},
      {"T", {{"A", JetType::kInteger}}, {{std::int64_t{32768}}}},
      {"T", {{"A", JetType::kLong}}, {{std::string("1")}}},
      {"T", {{"A", JetType::kDate}}, {{JetDate{2001, 13, 1}}}},
      {"T", {{"A", JetType::kLong}}, {{std::int64_t{1}, std::int64_t{2}}}},
      {"T", {}, {}},
  };
  TempFolder folder;
  for (const JetTable& table : cases) {
    EXPECT_THROW(WriteJetDatabase(folder.path() / "x.mdb", {table}), std::invalid_argument);
  }
  // Table names that differ only in letter case count as the same name.
  const JetTable twice{"Año", {{"A", JetType::kLong}}, {}};
  EXPECT_THROW(WriteJetDatabase(folder.path() / "x.mdb", {twice, {"AÑO", twice.columns, {}}}),
               std::invalid_argument);
}

// Each malformed input must throw with a message containing the given text; rows are counted from
// 1 after the header, and memo and a zero text width are not accepted as CSV types.
TEST(JetCsvTest, MalformedInputNamesRowAndColumn) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"A:long,B:memo\n", "unknown type"},
      {"A:long,B\n", "NAME:TYPE"},
      {"A:text(0)\n", "unknown type"},
      {"A:long,B:date\n1,31/02/2001\n", "row 1, column B"},
      {"A:long,B:date\n1,2001-01-31\n", "row 1, column B"},
      {"A:long\n1\n1.5\n", "row 2, column A"},
      {"A:currency\n1.23456\n", "row 1, column A"},
      {"A:boolean\n2\n", "row 1, column A"},
      {"A:double\n1,5\n", "row 1: 2 fields for 1 columns"},
      {"A:text(5)\n\"abc\n", "unterminated"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ReadJetCsv("T", text);
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

// A leading UTF-8 byte order mark is passed over; an unquoted empty field is null, a quoted empty
// one is empty text, and a quoted "7" in a long column is still read as 7.
TEST(JetCsvTest, EmptyFieldIsNullAndQuotedEmptyIsEmptyText) {
  const JetTable table = ReadJetCsv("T",
                                    "\xEF\xBB\xBF"
                                    "A:text(5),B:long\n,\n\"\",\"7\"\n");
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(table.rows[0][0]));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(table.rows[0][1]));
  EXPECT_EQ(std::get<std::string>(table.rows[1][0]), "");
  EXPECT_EQ(std::get<std::int64_t>(table.rows[1][1]), 7);
}

// The folder and a .csv ending in either case are dropped; a name with no ending stays whole.
TEST(JetCsvTest, TableNameIsTheFileNameWithoutCsv) {
  EXPECT_EQ(JetTableName("/datos/Asientos Contables.csv"), "Asientos Contables");
  EXPECT_EQ(JetTableName("Año.CSV"), "Año");
  EXPECT_EQ(JetTableName("Cuentas"), "Cuentas");
}

}  // namespace
}  // namespace xfer::fixtures
