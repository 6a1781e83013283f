#include "converters/contaplus/contaplus_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fixtures/contaplus_folder.h"
#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/codecs.h"
#include "store/header_record.h"
#include "store/index_engine.h"
#include "store/table_dictionary.h"

namespace xfer {
namespace {

namespace fs = std::filesystem;
using fixtures::ContaPlusJournal;
using fixtures::ContaPlusLine;
using fixtures::ScriptedPort;
using fixtures::TempFolder;

// One record read back by the table's definition: logical field number -> value, trailing blanks
// removed from texts.
using Row = std::map<int, std::string>;

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Every record of `table` of company `code`, read through its definition.
std::vector<Row> ReadTable(StoreContext& ctx, const std::string& code, const char* table) {
  ctx.company_code = code;
  OpenTable(ctx, 5, table, false);
  const TableSlot& slot = Slot(ctx, 5);
  std::vector<Row> rows;
  for (std::int64_t n = 1; n <= RecordCount(ctx, 5); ++n) {
    ReadRecord(ctx, 5, n);
    Row row;
    for (const TableField& field : slot.fields) row[field.logical] = TrimRight(field.value);
    rows.push_back(row);
  }
  CloseTable(ctx, 5);
  return rows;
}

const Row* FindRow(const std::vector<Row>& rows, int logical, const std::string& value) {
  for (const Row& row : rows) {
    if (row.at(logical) == value) return &row;
  }
  return nullptr;
}

double Number(const Row& row, int logical) { return std::stod(row.at(logical)); }

// The company header file `name`.QXt of the data folder.
std::string Header(const TempFolder& folder, const std::string& name) {
  return folder.Read("data/" + name + ".QXt");
}

class ContaPlusRunTest : public ::testing::Test {
 protected:
  ContaPlusRunTest() : ctx_(port_, ContaPlusProfile()) {
    ctx_.program_folder = fs::path(XFER_SOURCE_DIR) / "tabulon";
    ctx_.data_folder = folder_.path() / "data";
    fs::create_directories(ctx_.data_folder);
    source_ = folder_.path() / "contaplus";
  }

  // Company 01 in the flat layout (tables CTA01.DBF ... beside EMPRESA.DBF), with 8-character
  // subaccounts.
  void WriteFlatCompany() {
    fixtures::WriteContaPlusChart(
        source_, "01", {{"43", "Clientes"}, {"430", "Clientes euros"}, {"47", "Hacienda"}},
        {
            {"43000001", "Cliente Uno", "B12345678", "Calle Mayor 1", "28001 Madrid"},
            {"43000002", "Cliente Dos"},                    // no address: PLANC only
            {"A1000001", "Letra", "X1", "Calle", "Lugar"},  // not a number: left out
            {"43000009", "Borrado", "B9", "Calle", "Lugar", /*deleted=*/true},
            {"40000001",
             "Compa\xA4\xA1"
             "a Proveedora",
             "A87654321", "", "Sevilla"},
            {"47700000", "IVA repercutido"},
            {"47200000", "IVA soportado"},
            {"70000000", "Ventas"},
            {"60000000", "Compras"},
        });
    ContaPlusJournal journal(source_, "01");
    journal.Add({1, "20030115", "43000001", 1160, 0, "Factura 1", 7, "70000000"})
        .Add({1, "20030115", "70000000", 0, 1000, "Factura 1"})
        .Add({1, "20030115", "47700000", 0, 160, "Factura 1", 0, "43000001", "F1", 1000, 16})
        .Add({2, "19991231", "60000000", 500, 0, "Compra"})
        .Add({2, "19991231", "47200000", 80, 0, "Compra", 0, "40000001", "C7", 500, 16, 4})
        .Add({2, "19991231", "40000001", 0, 600, "Compra"})
        .Add({3, "20030301", "43000002", 0, 0, "Sin importe"})
        .Add({3, "20030301", "43000002", 50, 30, "Ambos"})
        .Add({4, "20031231", "43000002", 99, 0, "Borrado", 0, "", "", 0, 0, 0, true})
        .Add({5, "20030720", "47700000", 16, 0, "Abono", 0, "43000001", "F2", 100, 16});
  }

  // Company `code` in a subfolder EMPnn with tables without suffix, 10-character subaccounts.
  void WriteSubfolderCompany(const std::string& code) {
    const fs::path folder = source_ / ("EMP" + code);
    fixtures::WriteContaPlusChart(folder, "", {{"572", "Bancos"}},
                                  {{"5720000001", "Banco", "", "", "08001 Barcelona"}});
    ContaPlusJournal(folder, "")
        .Add({1, "20040210", "5720000001", 250, 0, "Ingreso", 12})
        .Add({1, "20040210", "5720000002", 0, 250, "Ingreso"});
  }

  // Converts every company of EMPRESA.DBF.
  bool Convert() {
    ContaPlusRequest request{source_, ListContaPlusCompanies(source_).companies, false};
    return ConvertContaPlus(ctx_, request).converted();
  }

  bool Run(const std::vector<std::pair<std::string, std::string>>& companies) {
    fixtures::WriteContaPlusCompanies(source_, companies);
    return Convert();
  }

  TempFolder folder_;
  ScriptedPort port_;
  StoreContext ctx_;
  fs::path source_;
};

TEST_F(ContaPlusRunTest, FlatCompanyChartAndAddresses) {
  WriteFlatCompany();
  ASSERT_TRUE(Run({{"01", "Empresa Plana"}}));

  const auto planc = ReadTable(ctx_, "01", "PLANC");
  ASSERT_EQ(planc.size(), 10u);  // 3 accounts and 7 subaccounts, in source order
  EXPECT_EQ(planc[0].at(1), "43");
  EXPECT_EQ(planc[0].at(3), "1");
  EXPECT_EQ(planc[3].at(1), "43000001");
  EXPECT_EQ(planc[3].at(3), "0");
  EXPECT_FALSE(FindRow(planc, 1, "A1000001"));
  EXPECT_FALSE(FindRow(planc, 1, "43000009"));
  EXPECT_EQ(FindRow(planc, 1, "40000001")->at(2),
            "Compa\xF1\xED"
            "a Proveedora");

  const auto datos = ReadTable(ctx_, "01", "DATOS");
  ASSERT_EQ(datos.size(), 2u);
  EXPECT_EQ(datos[0].at(1), "43000001");
  EXPECT_EQ(datos[0].at(2), "Cliente Uno");
  EXPECT_EQ(datos[0].at(3), "B12345678");
  EXPECT_EQ(datos[0].at(4), "Calle Mayor 1");
  EXPECT_EQ(datos[0].at(5), "28001");
  EXPECT_EQ(datos[0].at(6), "Madrid");
  EXPECT_EQ(datos[1].at(1), "40000001");
  EXPECT_EQ(datos[1].at(5), "");
  EXPECT_EQ(datos[1].at(6), "Sevilla");
}

TEST_F(ContaPlusRunTest, FlatCompanyJournalAndBalances) {
  WriteFlatCompany();
  ASSERT_TRUE(Run({{"01", "Empresa Plana"}}));

  const auto extra = ReadTable(ctx_, "01", "EXTRA");
  // No line with both amounts 0, none deleted; the line with both amounts gives its debit.
  ASSERT_EQ(extra.size(), 8u);
  const Row& first = extra[0];
  EXPECT_EQ(first.at(1), "A30115");
  EXPECT_EQ(first.at(2), "43000001");
  EXPECT_EQ(first.at(3), "000001");
  EXPECT_EQ(first.at(4), "Factura 1");
  EXPECT_EQ(first.at(5), "1");
  EXPECT_EQ(Number(first, 6), 1160);
  EXPECT_EQ(first.at(8), "1");
  EXPECT_EQ(first.at(14), "007");
  EXPECT_EQ(extra[1].at(5), "2");
  EXPECT_EQ(Number(extra[1], 6), -1000);
  EXPECT_EQ(extra[1].at(14), "000");
  EXPECT_EQ(extra[3].at(1), "991231");  // no century letter before 2000
  EXPECT_EQ(extra[6].at(5), "1");
  EXPECT_EQ(Number(extra[6], 6), 50);
  EXPECT_EQ(extra[7].at(3), "000005");

  // Balances rebuilt: January debit of the customer, rolled up into its group 430.
  const auto planc = ReadTable(ctx_, "01", "PLANC");
  EXPECT_EQ(Number(*FindRow(planc, 1, "43000001"), 20), 1160);  // logical 20: debit of period 1
  EXPECT_EQ(Number(*FindRow(planc, 1, "430"), 20), 1160);
  EXPECT_EQ(Number(*FindRow(planc, 1, "430"), 22), 50);  // period 3

  // The index of EXTRA by entry was built over every line written.
  ctx_.company_code = "01";
  OpenTable(ctx_, 2, "EXTRA", true);
  std::vector<std::string> entries;
  for (auto status = SendEngine(ctx_, "F\\1\\2"); status == 0; status = SendEngine(ctx_, "N\\2")) {
    entries.push_back(ReadField(ctx_, 2, ctx_.engine_channel.record, 3));
  }
  CloseTables(ctx_);
  SendEngine(ctx_, "K");
  EXPECT_EQ(entries.size(), 8u);
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
  EXPECT_TRUE(port_.Shown("1 registros omitidos: apuntes sin importe"));
}

TEST_F(ContaPlusRunTest, FlatCompanyVatBooks) {
  WriteFlatCompany();
  ASSERT_TRUE(Run({{"01", "Empresa Plana"}}));

  const auto iva = ReadTable(ctx_, "01", "IVA01");
  ASSERT_EQ(iva.size(), 3u);
  const Row& sale = iva[0];
  EXPECT_EQ(sale.at(1), "43000001");
  EXPECT_EQ(sale.at(2), "Cliente Uno");  // from PLANC through its index
  EXPECT_EQ(sale.at(3), "B12345678");    // from DATOS through its index
  EXPECT_EQ(sale.at(4), "");
  EXPECT_EQ(sale.at(5), "F1");
  EXPECT_EQ(Number(sale, 6), 1000);
  EXPECT_EQ(sale.at(7), "00");
  EXPECT_EQ(sale.at(8), "000001");
  EXPECT_EQ(sale.at(9), "47700000");
  EXPECT_EQ(sale.at(10), "R");
  EXPECT_EQ(sale.at(11), "A30115");
  EXPECT_EQ(sale.at(12), "0000000001");
  EXPECT_EQ(Number(sale, 13), 16);
  EXPECT_EQ(Number(sale, 14), 0);
  EXPECT_EQ(Number(sale, 15), 1160);
  EXPECT_EQ(sale.at(16), "");
  EXPECT_EQ(Number(sale, 17), 160);
  EXPECT_EQ(Number(sale, 18), 0);
  EXPECT_EQ(sale.at(21), "A30115");

  const Row& purchase = iva[1];  // 472: input VAT, its own register count
  EXPECT_EQ(purchase.at(10), "S");
  EXPECT_EQ(purchase.at(12), "0000000001");
  EXPECT_EQ(purchase.at(2),
            "Compa\xF1\xED"
            "a Proveedora");
  EXPECT_EQ(purchase.at(3), "A87654321");
  EXPECT_EQ(purchase.at(11), "991231");
  EXPECT_EQ(Number(purchase, 6), 500);
  EXPECT_EQ(Number(purchase, 14), 4);
  EXPECT_EQ(Number(purchase, 17), 80);
  EXPECT_EQ(Number(purchase, 18), 20);
  EXPECT_EQ(Number(purchase, 15), 600);

  const Row& credit_note = iva[2];  // 477 on the debit side: everything negative
  EXPECT_EQ(credit_note.at(12), "0000000002");
  EXPECT_EQ(Number(credit_note, 6), -100);
  EXPECT_EQ(Number(credit_note, 17), -16);
  EXPECT_EQ(Number(credit_note, 15), -116);
}

TEST_F(ContaPlusRunTest, FlatCompanyHeader) {
  WriteFlatCompany();
  ASSERT_TRUE(Run({{"01", "Empresa Plana"}}));
  std::string header = Header(folder_, "Empresa Plana");
  ASSERT_EQ(header.size(), 182u);
  EXPECT_EQ(header.substr(0, 2), "01");
  EXPECT_EQ(header.substr(2, 13), "Empresa Plana");
  EXPECT_EQ(header.substr(25, 5), "3    ");
  EXPECT_EQ(header.substr(30, 4), "8   ");
  EXPECT_EQ(header.substr(89, 2), "07");  // month and year of the last live journal line
  EXPECT_EQ(header.substr(91, 2), "03");
  HeaderRecord record(header);
  EXPECT_EQ(record.Double(HeaderField::kDebitSum), 1160 + 500 + 80 + 50 + 16);
  EXPECT_EQ(record.Double(HeaderField::kCreditSum), -(1000 + 160 + 600));  // credits are negative
}

TEST_F(ContaPlusRunTest, SubfolderAndFlatCompaniesInOneRun) {
  // 00 lies in EMP00 and is converted as 99; the flat company 01 after it is still found, and
  // company 03 has no tables anywhere.
  WriteSubfolderCompany("00");
  WriteFlatCompany();
  EXPECT_TRUE(Run({{"03", "Sin Datos"}, {"01", "Empresa Plana"}, {"00", "Empresa Cero"}}));

  EXPECT_TRUE(port_.Shown("Tabulon no admite el numero de empresa 00"));
  EXPECT_TRUE(port_.Shown("No se encuentran los datos"));
  const std::string& closing = port_.messages.back().text;
  EXPECT_NE(closing.find("Proceso finalizado"), std::string::npos);
  EXPECT_NE(closing.find("Empresas convertidas:\n  00 (en 99) Empresa Cero\n  01 Empresa Plana"),
            std::string::npos)
      << closing;
  EXPECT_NE(closing.find("Empresas no convertidas:\n  03 Sin Datos: no se encuentran los datos"),
            std::string::npos)
      << closing;
  EXPECT_FALSE(fs::exists(folder_.path() / "data" / "Sin Datos.QXt"));

  const std::string header = Header(folder_, "Empresa Cero");
  EXPECT_EQ(header.substr(0, 2), "99");
  EXPECT_EQ(header.substr(30, 4), "  10");
  EXPECT_EQ(header.substr(89, 4), "0204");
  EXPECT_EQ(ReadTable(ctx_, "99", "PLANC").size(), 3u);  // 572, the subaccount, one inexistent
  const auto extra = ReadTable(ctx_, "99", "EXTRA");
  ASSERT_EQ(extra.size(), 2u);
  EXPECT_EQ(extra[0].at(1), "A40210");
  EXPECT_EQ(extra[0].at(14), "012");
  EXPECT_EQ(ReadTable(ctx_, "99", "DATOS").at(0).at(5), "08001");
  EXPECT_EQ(ReadTable(ctx_, "01", "EXTRA").size(), 8u);
}

TEST_F(ContaPlusRunTest, NothingConvertedIsNoSuccess) {
  EXPECT_FALSE(Run({}));
  EXPECT_EQ(port_.messages.back().text, "Elegir empresas a convertir");

  WriteFlatCompany();
  ASSERT_TRUE(Run({{"01", "Empresa Plana"}}));
  port_.answers.push_back(Answer::kCancel);  // "La empresa 01 ya existe" cancelled
  EXPECT_FALSE(Run({{"01", "Empresa Plana"}}));
  const ScriptedPort::Message& closing = port_.messages.back();
  EXPECT_EQ(closing.icon, Icon::kWarning);
  EXPECT_NE(closing.text.find("No se ha convertido ninguna empresa"), std::string::npos);
  EXPECT_NE(closing.text.find("01 Empresa Plana: no se sobrescribe"), std::string::npos);
}

TEST_F(ContaPlusRunTest, UnreadableTableStopsOnlyItsCompany) {
  WriteFlatCompany();
  WriteSubfolderCompany("02");
  // Header length of SUBCTA01.DBF beyond its file.
  std::string bad = folder_.Read("contaplus/SUBCTA01.DBF");
  bad[8] = '\xFF';
  bad[9] = '\x7F';
  folder_.Write("contaplus/SUBCTA01.DBF", bad);
  EXPECT_TRUE(Run({{"01", "Empresa Plana"}, {"02", "Empresa Dos"}}));
  EXPECT_TRUE(port_.Shown("SUBCTA01.DBF no es válida"));
  EXPECT_FALSE(fs::exists(folder_.path() / "data" / "Empresa Plana.QXt"));
  EXPECT_TRUE(fs::exists(folder_.path() / "data" / "Empresa Dos.QXt"));
}

TEST_F(ContaPlusRunTest, SourceFolderIsOnlyRead) {
  WriteFlatCompany();
  WriteSubfolderCompany("02");
  fixtures::WriteContaPlusCompanies(source_, {{"01", "A"}, {"02", "B"}});
  auto snapshot = [&] {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(source_)) {
      if (entry.is_regular_file())
        files[entry.path().string()] =
            folder_.Read(fs::relative(entry.path(), folder_.path()).string());
    }
    return files;
  };
  const auto before = snapshot();
  ASSERT_TRUE(Convert());
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace xfer
