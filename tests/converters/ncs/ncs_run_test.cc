/*
 * Runs the ncs command in process through RunCommandLine against a temporary source folder and
 * data folder, then reads back the tables and header files written. The fixture prepends the
 * source, data, program and --yes arguments, so each test passes only company, year and code
 * options. Output and errors go to string streams that are reset before every run. Books builds
 * one company whose lines can fall in two years, which lets the tests cover the split into two
 * companies, the rebuilt VAT register and the refusals of codes and years.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/terminal_port.h"
#include "fixtures/ncs_company.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"
#include "store/codecs.h"

namespace xfer::ncs {
namespace {

namespace fs = std::filesystem;
using fixtures::NcsBooks;
using fixtures::Row;

class NcsRunTest : public ::testing::Test {
 protected:
  // source_ and data_ are built from folder_, which is declared before them and so exists first;
  // only the data folder is created here.
  NcsRunTest() : source_(folder_.path() / "ncs"), data_(folder_.path() / "data") {
    fs::create_directories(data_);
  }

  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"ncs", "--source", source_.string(), "--data",
                                         data_.string(), "--program", kProgram, "--yes"});
    out_.str("");
    err_.str("");
    // The tests expect status 1 when the run is refused and 3 when companies were written with
    // lines to review.
    return RunCommandLine(arguments, Console{out_, err_, nullptr, false});
  }

  std::vector<Row> Rows(const std::string& code, const std::string& table) const {
    return fixtures::ReadRows(kProgram, data_, code, table);
  }

  std::string Header(const std::string& name) const {
    return folder_.Read("data/" + name + ".QXt");
  }

  static constexpr const char* kProgram = XFER_SOURCE_DIR "/tabulon";
  fixtures::TempFolder folder_;
  fs::path source_;
  fs::path data_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// Company "B05": a sales invoice of the first year, a purchase without a VAT line, lines of
// the second year, an opening line, a line of code 99 and one without amount.
NcsBooks Books(bool second_year = true) {
  // Day indexes follow DayOfIndex: 45 is 14 February of the first year and 400 is 28 January of
  // the second, so only the two optional lines make a second company.
  NcsBooks books{.extension = "B05"};
  books.accounts = {{"43000001",
                     "Cliente Pe\xA4"
                     "a"},
                    {"70000001", "Ventas"},
                    {"47700016", "IVA repercutido"},
                    {"4300.002", "Punto"},
                    {"A1000000", "Letra"},
                    {"00000000", "Ceros"}};
  // Codes 1 and 30 have standard texts; code 3 has none, so its lines keep only their own text.
  books.standard_texts = {{1, "COBRO FACTURA"}, {30, "APERTURA"}};
  books.lines = {
      {"000012000001", "F-12", "43000001", 45, 1, 116},
      {"000012000001", "F-12", "70000001", 45, 1, -100},
      {"000012000001", "F-12", "47700016", 45, 1, -16},
      {"000013000001", "C-7", "40000001", 46, 3, -50},
      {"000013000001", "C-7", "60000001", 46, 3, 50},
      {"000014000001", "", "10000001", 1, 30, -500},
      {"000014000001", "", "57000001", 1, 30, 500},
      {"000015000001", "Anulado", "57000001", 50, 99, 7},
      {"000016000001", "Cero", "57000001", 50, 5, 0},
  };
  if (second_year) {
    books.lines.push_back({"000017000001", "Cobro", "57000001", 400, 5, 116});
    books.lines.push_back({"000017000001", "Cobro", "43000001", 400, 5, -116});
  }
  return books;
}

TEST_F(NcsRunTest, SplitsTheJournalOverTwoYearsAndRebuildsTheVatRegister) {
  fixtures::WriteNcsCompany(source_, Books());
  // 'b05' is accepted in lower case, and the files are named after 'B05'.
  ASSERT_EQ(Run({"--company", "b05", "--year", "96"}), 3) << err_.str();  // the 99 line: review
  EXPECT_NE(err_.str().find("apunte con código 99"), std::string::npos) << err_.str();

  // The header's month is today's, not a journal month, while the two year digits come from --year
  // and from the year after it.
  const std::string month = ZeroPadded(Today().month, 2);
  EXPECT_EQ(Header("NCS B05").substr(0, 2), "05");
  EXPECT_EQ(Header("NCS B05").substr(25, 9), "1234 8   ");
  EXPECT_EQ(Header("NCS B05").substr(89, 4), month + "96");
  // The second year gets the next code, 05 + 1 = 06, and its own header file.
  EXPECT_EQ(Header("NCS B05 97").substr(0, 2), "06");
  EXPECT_EQ(Header("NCS B05 97").substr(89, 4), month + "97");

  // The chart, copied to the second year; the recalculation adds the journal's other accounts.
  for (const std::string code : {"05", "06"}) {
    std::vector<std::string> chart;
    for (const Row& row : Rows(code, "PLANC"))
      chart.push_back(row.at("Cuenta") + "/" + row.at("Nivel"));
    chart.resize(4);
    EXPECT_EQ(chart, (std::vector<std::string>{"43000001/0", "70000001/0", "47700016/0",
                                               "43000002/0"}));  // 4300.002, its "." made "0"
  }

  // Seven rows: three for F-12, two for C-7 and two opening lines. The code 99 line and the
  // zero-amount line are left out.
  const std::vector<Row> first = Rows("05", "EXTRA");
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(first[0].at("Fecha"), "960214");
  EXPECT_EQ(first[0].at("Cuenta"), "43000001");
  EXPECT_EQ(first[0].at("Asiento"), "000000");
  // The standard text of code 1 is followed by the document 'F-12'.
  EXPECT_EQ(first[0].at("Concepto"), "COBRO FACTURA F-12");
  EXPECT_EQ(first[0].at("DebeHaber"), "1");
  EXPECT_EQ(fixtures::Number(first[1], "Importe"), -100);
  EXPECT_EQ(first[1].at("DebeHaber"), "2");
  EXPECT_EQ(first[3].at("Concepto"), "C-7");  // code 3: no standard text
  // Code 30 marks the opening entry, TipoApunte A.
  EXPECT_EQ(first[5].at("TipoApunte"), "A");
  EXPECT_EQ(first[5].at("Concepto"), "APERTURA");
  const std::vector<Row> second = Rows("06", "EXTRA");
  ASSERT_EQ(second.size(), 2u);
  // Day index 400 lands on 28 January of 1997.
  EXPECT_EQ(second[0].at("Fecha"), "970128");
  EXPECT_EQ(second[0].at("TipoApunte"), "1");

  // The register is rebuilt from the journal. F-12 gives base 100 from 70000001, VAT 16 on
  // 47700016 and total 116 on the customer, and Factura and Registro take the number 12 out of
  // 'F-12'.
  const std::vector<Row> vat = Rows("05", "IVA01");
  ASSERT_EQ(vat.size(), 1u);  // the purchase has no VAT line
  EXPECT_EQ(vat[0].at("Cuenta"), "43000001");
  EXPECT_EQ(vat[0].at("Nombre"),
            "Cliente Pe\xF1"
            "a");
  EXPECT_EQ(vat[0].at("Factura"), "12");
  EXPECT_EQ(fixtures::Number(vat[0], "Base"), 100);
  EXPECT_EQ(vat[0].at("TipoIva"), "16");
  EXPECT_EQ(vat[0].at("CuentaIva"), "47700016");
  EXPECT_EQ(vat[0].at("Libro"), "R");
  EXPECT_EQ(vat[0].at("Fecha"), "960214");
  EXPECT_EQ(vat[0].at("Fecha2"), "960214");
  EXPECT_EQ(vat[0].at("Registro"), "0000000012");
  EXPECT_EQ(fixtures::Number(vat[0], "PorcIva"), 16);
  EXPECT_EQ(fixtures::Number(vat[0], "Total"), 116);
  EXPECT_EQ(fixtures::Number(vat[0], "CuotaIva"), 16);
  EXPECT_TRUE(Rows("06", "IVA01").empty());
  // The second company gets an IVA01 table file even though it has no rows.
  EXPECT_TRUE(fs::exists(data_ / "IVA0106.QXC"));
}

TEST_F(NcsRunTest, AJournalOfOneYearMakesOneCompany) {
  // Without the day-400 lines there is no second year, and status 3 still comes from the code 99
  // line.
  fixtures::WriteNcsCompany(source_, Books(false));
  ASSERT_EQ(Run({"--company", "B05"}), 3) << err_.str();
  EXPECT_EQ(Rows("05", "EXTRA").size(), 7u);
  for (const char* file : {"PLANC06.QXd", "EXTRA06.QXd", "IVA0106.QXd", "NCS B05 97.QXt"}) {
    EXPECT_FALSE(fs::exists(data_ / file)) << file;
  }
}

TEST_F(NcsRunTest, CodesAndYearsThatLeaveNoRoomForTheSecondYearAreRefused) {
  const struct {
    std::string extension;
    std::vector<std::string> arguments;
    int status;
    std::string message;
  } cases[] = {
      {"X99", {}, 1, "N+1 pasaría de 99"},
      {"B05", {"--year", "99"}, 1, "El año 99"},
      {"B05", {"--second-code", "05"}, 1, "distinto de 05"},
      {"B05", {"--code", "00", "--second-code", "07"}, 3, "traspaso se hará al numero 99"},
      {"X99", {"--second-code", "01"}, 3, ""},
  };
  // Books(false) has no line in a second year, yet the X99 and year 99 cases are still refused, so
  // the room for N+1 is checked from the codes and year alone. A refusal writes nothing, while
  // status 3 means companies were written.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension + (c.arguments.empty() ? "" : " " + c.arguments.front()));
    // Each case starts from fresh folders, so files left by the previous case can't affect
    // is_empty or the conversion.
    fs::remove_all(data_);
    fs::remove_all(source_);
    fs::create_directories(data_);
    NcsBooks books = Books(false);
    books.extension = c.extension;
    fixtures::WriteNcsCompany(source_, books);
    std::vector<std::string> arguments{"--company", c.extension};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(Run(arguments), c.status) << err_.str();
    EXPECT_NE((out_.str() + err_.str()).find(c.message), std::string::npos) << err_.str();
    EXPECT_EQ(fs::is_empty(data_), c.status != 3);
  }
}

}  // namespace
}  // namespace xfer::ncs
