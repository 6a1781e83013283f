/*
 * Drives the Golden converter on company files that fixtures write into one source folder: the
 * master, movements, VAT and additional-data files, each with a fixed name. ConvertGolden gets a
 * StoreContext whose scripted port records shown messages, converts into company 05 named Golden
 * Uno, and the tests read the header and tables back by that code and name. The cases cover chart
 * levels, journal signs and skipped marks, two-digit years below the pivot, both VAT layouts,
 * additional data, the block reader of the source files, header checks made before anything is
 * written, and how the form derives and keeps the file paths.
 */
#include "converters/golden/golden_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converters/golden/golden_steps.h"
#include "converters/registry.h"
#include "fixtures/golden_files.h"
#include "fixtures/scoped_settings.h"
#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"
#include "frame/settings.h"

namespace xfer::golden {
namespace {

namespace fs = std::filesystem;
using fixtures::GoldenBooks;
using fixtures::Number;
using fixtures::Row;

class GoldenRunTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: port_ before context_, which is built on it, and
  // folder_ before settings_, whose file lies in it.
  GoldenRunTest() : settings_(folder_.path() / "settings.ini"), context_(port_, {}) {
    context_.program_folder = fs::path(XFER_SOURCE_DIR) / "tabulon";
    context_.data_folder = folder_.path() / "data";
    fs::create_directories(context_.data_folder);
    source_ = folder_.path() / "golden";
  }

  // Writes `books` and converts them as company 05 of the year 01.
  RunOutcome Convert(const GoldenBooks& books, std::string year = "01") {
    fixtures::WriteGoldenCompany(source_, books);
    return Run(std::move(year));
  }
  // The layout must match the one the VAT file was written with; the default matches the writer's
  // default books.
  RunOutcome Run(std::string year = "01", VatLayout layout = VatLayout::kFormat1) {
    return ConvertGolden(context_, {.master = source_ / "cuen_21.710",
                                    .movements = source_ / "movi_21.710",
                                    .vat = source_ / "ivas_21.710",
                                    .extra_data = source_ / "auxi_21.710",
                                    .code = "05",
                                    .name = "Golden Uno",
                                    .year = std::move(year),
                                    .layout = layout});
  }
  std::vector<Row> Rows(const std::string& table) const {
    return fixtures::ReadRows(context_.program_folder, context_.data_folder, "05", table);
  }
  // The header file is named after the company name; only its first 182 bytes are compared.
  std::string Header() const { return folder_.Read("data/Golden Uno.QXt").substr(0, 182); }

  fixtures::ScriptedPort port_;
  fixtures::TempFolder folder_;
  fixtures::ScopedSettings settings_;
  StoreContext context_;
  fs::path source_;
};

// Fixed fields: 010301 is the first date and 150201 the second, both DDMMYY; a second line of
// zeros means no second rate, and total 0 means no record total.
fixtures::GoldenVat Invoice(bool issued, std::string invoice, fixtures::GoldenVatLine first,
                            fixtures::GoldenVatLine second = {0, 0, 0}, std::int32_t total = 0) {
  return {issued, "010301", "000007", "150201", "430000001", "B12345678", "Cliente", invoice,
          total,  {first, second}};
}

TEST_F(GoldenRunTest, ChartJournalAndHeader) {
  // Movement dates are MMDD and get their year from the conversion year, so 0315 in year 01
  // becomes A10315.
  const RunOutcome outcome = Convert(
      {.accounts = {{"43", "Clientes"}, {"430", "Clientes"}, {"430000001", "Espa\xA4" "a"}},
       .movements = {{"0315", "430000001", "000001", "Venta \xA4", 'D', 116.5},
                     {"0315", "7000001", "000001", "Venta", 'H', 116.5},
                     {"0316", "430000001", "000002", "Ninguno", 'X', 50}}});
  ASSERT_TRUE(outcome.converted);
  EXPECT_TRUE(port_.Shown("Conversión terminada"));

  const std::vector<Row> planc = Rows("PLANC");
  // Level 1 for 43, 2 for 430 and 0 for the longest code, as with the header's "23".
  ASSERT_GE(planc.size(), 3u);
  EXPECT_EQ(planc[0].at("Nivel"), "1");
  EXPECT_EQ(planc[1].at("Nivel"), "2");
  EXPECT_EQ(planc[2].at("Nivel"), "0");
  EXPECT_EQ(planc[2].at("Titulo"), "Espa\xF1" "a");

  const std::vector<Row> extra = Rows("EXTRA");
  ASSERT_EQ(extra.size(), 2u);  // the "X" movement writes nothing
  EXPECT_EQ(extra[0].at("Fecha"), "A10315");
  EXPECT_EQ(extra[0].at("DebeHaber"), "1");
  EXPECT_DOUBLE_EQ(Number(extra[0], "Importe"), 116.5);
  EXPECT_EQ(extra[0].at("Asiento"), "000001");
  EXPECT_EQ(extra[0].at("Concepto"), "Venta \xF1");
  EXPECT_EQ(extra[1].at("DebeHaber"), "2");
  EXPECT_DOUBLE_EQ(Number(extra[1], "Importe"), -116.5);
  // The X movement is reported as skipped, not as an error, so the run still counts as converted.
  EXPECT_TRUE(port_.Shown("1 registros omitidos: movimiento sin D ni H"));

  const std::string header = Header();
  EXPECT_EQ(header.substr(0, 2), "05");
  EXPECT_EQ(header.substr(25, 5), "23   ");
  // 430000001 has 9 digits and 7000001 has 7.
  EXPECT_EQ(header.substr(30, 4), "79  ");  // the lengths of the accounts moved
  EXPECT_EQ(header.substr(91, 2), "01");

  // The tally counts in cents, so 116.5 is 11650; the source debit also holds the 50 of the X
  // movement, which never reaches the journal.
  const CompanyTally& tally = outcome.companies.at(0).tally;
  EXPECT_EQ(tally.source().debit_total(), 11650 + 5000);
  EXPECT_EQ(tally.source().credit_total(), 11650);
  EXPECT_EQ(tally.journal().debit_total(), 11650);
}

TEST_F(GoldenRunTest, YearsBelowThePivotAreOfThe2000s) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"01", "A10101"}, {"29", "C90101"}, {"30", "300101"}, {"99", "990101"}};
  for (const auto& [year, date] : cases) {
    EXPECT_EQ(PivotDate(year + "0101"), date) << year;
  }
  // A one-digit year is refused before the header is written.
  ASSERT_FALSE(Convert({.accounts = {{"430", "Clientes"}}}, "1").converted);
  EXPECT_TRUE(port_.Shown("El año debe tener dos cifras"));
  EXPECT_FALSE(fs::exists(context_.data_folder / "Golden Uno.QXt"));
}

TEST_F(GoldenRunTest, VatLayoutOneWithOneAndTwoRates) {
  // Each VAT line is base, rate times ten and amount: 160 gives 16 % and 70 gives 7 %.
  Convert({.accounts = {{"430000001", "Cliente"}},
           .vat = {Invoice(true, "F-1", {1000, 160, 160}, {0, 0, 0}, 1160),
                   Invoice(false, "C-77", {1000, 160, 160}, {500, 70, 35}, 9999),
                   Invoice(true, "F-2", {0, 0, 0})}});
  const std::vector<Row> iva = Rows("IVA01");
  ASSERT_EQ(iva.size(), 3u);  // the invoice without base writes nothing
  EXPECT_EQ(iva[0].at("Libro"), "R");
  // Issued and received invoices each number their registers from 1 in their own book.
  EXPECT_EQ(iva[0].at("Registro"), "0000000001");
  EXPECT_EQ(iva[0].at("Factura"), "F-1");
  EXPECT_DOUBLE_EQ(Number(iva[0], "PorcIva"), 16);
  EXPECT_DOUBLE_EQ(Number(iva[0], "Total"), 1160);  // the record's total
  EXPECT_EQ(iva[0].at("Fecha"), "A10215");           // the second date, DDMMYY reordered
  EXPECT_EQ(iva[0].at("Fecha2"), "A10301");          // the first date
  EXPECT_EQ(iva[1].at("Libro"), "S");
  EXPECT_EQ(iva[1].at("Registro"), "0000000001");
  EXPECT_EQ(iva[1].at("Factura"), "C-77");
  EXPECT_DOUBLE_EQ(Number(iva[1], "Total"), 1160);  // base 1 + VAT 1 when a second rate follows
  // The second rate's row keeps the register of its invoice.
  EXPECT_EQ(iva[2].at("Registro"), "0000000001");
  EXPECT_DOUBLE_EQ(Number(iva[2], "PorcIva"), 7);
  EXPECT_DOUBLE_EQ(Number(iva[2], "CuotaIva"), 35);
  // 535 is the base 500 plus the VAT 35 of the second rate.
  EXPECT_DOUBLE_EQ(Number(iva[2], "Total"), 535);
}

TEST_F(GoldenRunTest, VatLayoutTwoNumbersIssuedInvoicesAndDatesBothFromTheFirstField) {
  // The file is written in layout 2 and converted with kFormat2; a mismatch would read the records
  // with the wrong fields.
  fixtures::WriteGoldenCompany(source_, {.accounts = {{"430000001", "Cliente"}},
                                         .vat = {Invoice(true, "1234", {1000, 160, 160}),
                                                 Invoice(false, "C-9", {200, 40, 8})},
                                         .vat_layout = 2});
  ASSERT_TRUE(Run("01", VatLayout::kFormat2).converted);
  const std::vector<Row> iva = Rows("IVA01");
  ASSERT_EQ(iva.size(), 2u);
  EXPECT_EQ(iva[0].at("Factura"), "1234");
  EXPECT_EQ(iva[0].at("Fecha"), "A10301");
  EXPECT_EQ(iva[0].at("Fecha2"), "A10301");
  EXPECT_EQ(iva[1].at("Factura"), "C-9");
  // The rate field 40 is divided by ten, as in layout 1.
  EXPECT_DOUBLE_EQ(Number(iva[1], "PorcIva"), 4);
}

TEST_F(GoldenRunTest, AdditionalDataTakeTheirNameFromTheChart) {
  Convert({.accounts = {{"430000001", "Cliente Uno"}},
           .extra_data = {{"430000001", "Calle Mayor 1", "28001", "MADRID", "nota", "B1", "diez",
                           "once"},
                          {"430000002", "Plaza", "41001", "SEVILLA", "", "B2", "", ""}}});
  const std::vector<Row> datos = Rows("DATOS");
  ASSERT_EQ(datos.size(), 2u);
  EXPECT_EQ(datos[0].at("Nombre"), "Cliente Uno");
  EXPECT_EQ(datos[0].at("Domicilio"), "Calle Mayor 1");
  EXPECT_EQ(datos[0].at("CodPostal"), "28001");
  EXPECT_EQ(datos[0].at("Poblacion"), "MADRID");
  EXPECT_EQ(datos[0].at("Cif"), "B1");
  EXPECT_EQ(datos[1].at("Nombre"), "");  // not in the chart
}

TEST_F(GoldenRunTest, UnusedBlocksAndEmptyRecordsAreNotRead) {
  fs::create_directories(source_);
  {
    // The writer sits in its own scope so it is destroyed, and its file complete, before Run reads
    // it.
    fixtures::GoldenFileWriter cuen(source_ / "cuen_21.710", 50);
    cuen.Add(fixtures::GoldenAccountRecord({"430", "Clientes"}));
    // Two blocks marked unused, with 255 and 0, and an all-zero record lie between the two
    // accounts; only the accounts must come back.
    cuen.UnusedBlock(255);
    cuen.UnusedBlock(0);
    cuen.Add(std::string(50, '\0'));  // an empty record
    cuen.Add(fixtures::GoldenAccountRecord({"430000001", "Cliente"}));
  }
  ASSERT_TRUE(Run().converted);
  const std::vector<Row> planc = Rows("PLANC");
  ASSERT_EQ(planc.size(), 2u);
  EXPECT_EQ(planc[0].at("Cuenta"), "430");
  EXPECT_EQ(planc[1].at("Cuenta"), "430000001");
}

// Each case writes only a movements file header with a bad record length or block size; the run
// must stop with the given message and leave no company header.
TEST_F(GoldenRunTest, HeadersThatCannotBeReadAreRefusedBeforeAnythingIsWritten) {
  const struct {
    std::int32_t record_length;
    unsigned char block_units;
    const char* fault;
  } cases[] = {{50, 0, "tamaño de bloque 0"},
               {0, 4, "longitud de registro 0"},
               {1200, 4, "registros de 1200 bytes en bloques de 1024"}};
  for (const auto& c : cases) {
    fs::create_directories(source_);
    { fixtures::GoldenFileWriter(source_ / "movi_21.710", c.record_length, c.block_units); }
    // Messages are cleared so Shown checks only this case's output.
    port_.messages.clear();
    EXPECT_FALSE(Run().converted) << c.fault;
    EXPECT_TRUE(port_.Shown(c.fault)) << c.fault;
    EXPECT_FALSE(fs::exists(context_.data_folder / "Golden Uno.QXt")) << c.fault;
  }
}

TEST_F(GoldenRunTest, TheMasterPathGivesTheOtherThreeAndThePathsAreKept) {
  const Converter& converter = *FindConverter("golden");
  FormValues values;
  // Choosing the master fills the other three paths in the same folder, with the file's cuen
  // prefix changed to movi, ivas and auxi.
  converter.boxes[0].browse->chosen("/d/golden/datos/cuen_21.710", values);
  EXPECT_EQ(values.Text("journal"), "/d/golden/datos/movi_21.710");
  EXPECT_EQ(values.Text("vat"), "/d/golden/datos/ivas_21.710");
  EXPECT_EQ(values.Text("extra"), "/d/golden/datos/auxi_21.710");

  // The command line gives only the master: the others are found beside it.
  const fs::path master = fixtures::WriteGoldenCompany(
      source_, {.accounts = {{"430000001", "Cliente"}},
                .movements = {{"0101", "430000001", "000001", "Saldo", 'D', 10}}});
  FormValues given;
  given.Set("master", master.string());
  given.Set("code", "05");
  given.Set("name", "Golden Uno");
  given.Set("year", "01");
  given.Set("layout", "1");
  // Only the master path is given, so the run must find the movements beside it to write the
  // single journal row.
  ASSERT_TRUE(converter.run(context_, given).converted);
  EXPECT_EQ(Rows("EXTRA").size(), 1u);
  // The derived paths are stored under the Golden1 and Golden6 keys of the path section.
  EXPECT_EQ(ReadSetting("Golden1", kPathSection), (source_ / "movi_21.710").string());
  EXPECT_EQ(ReadSetting("Golden6", kPathSection), (source_ / "auxi_21.710").string());
  // The window's next load shows the paths kept.
  EXPECT_EQ(converter.boxes[1].load(), (source_ / "movi_21.710").string());
}

}  // namespace
}  // namespace xfer::golden
