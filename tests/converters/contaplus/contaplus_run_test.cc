/*
 * Tests the whole ContaPlus conversion from start to finish. The fixture writes a ContaPlus source
 * into a temporary folder: company list, chart and journal. It then runs ListContaPlusCompanies
 * and ConvertContaPlus against a scripted port, and reads PLANC, DATOS, EXTRA, IVA01 and the
 * company header back through the table definitions in the program folder. Each test gets a fresh
 * fixture, so the source and data folders always start empty. Messages the converter shows are
 * kept by the port and checked by their text, and the last message holds the closing summary.
 */
#include "converters/contaplus/contaplus_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fixtures/contaplus_folder.h"
#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"
#include "store/codecs.h"
#include "store/header_record.h"
#include "store/table_dictionary.h"
#include "store/table_index.h"

namespace xfer::contaplus {
namespace {

namespace fs = std::filesystem;
using fixtures::ContaPlusJournal;
using fixtures::ContaPlusLine;
using fixtures::Number;
using fixtures::Row;
using fixtures::RowsWith;
using fixtures::ScriptedPort;
using fixtures::TempFolder;

// The company header file `name`.QXt of the data folder.
std::string Header(const TempFolder& folder, const std::string& name) {
  // The header file is named after the company name, not its code, so FlatCompanyHeader reads
  // "Empresa Plana.QXt".
  return folder.Read("data/" + name + ".QXt");
}

class ContaPlusRunTest : public ::testing::Test {
 protected:
  // ctx_ takes port_ in the initializer list, so port_ must stay declared before ctx_; folder_ is
  // declared first because the body uses its path.
  ContaPlusRunTest() : ctx_(port_, ContaPlusProfile()) {
    // ReadRows uses this same folder for its table definitions, so converter and readback agree on
    // field layouts.
    ctx_.program_folder = fs::path(XFER_SOURCE_DIR) / "tabulon";
    ctx_.data_folder = folder_.path() / "data";
    // The data folder exists before any run, which lets tests check that it stays empty or lacks a
    // given header.
    fs::create_directories(ctx_.data_folder);
    source_ = folder_.path() / "contaplus";
  }

  // Company 01 in the flat layout (tables CTA01.DBF ... beside EMPRESA.DBF), with 8-character
  // subaccounts.
  void WriteFlatCompany() {
    // Of the nine subaccount rows written, PLANC is expected to keep seven: the non-numeric
    // A1000001 and the deleted 43000009 are dropped.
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
    // As the assertions read them, the fields are entry, date, account, debit, credit, concept,
    // department, counterpart, invoice, base, VAT rate, surcharge rate and deleted. Eleven lines
    // give ten EXTRA rows: 11 minus the zero line of entry 3 and the deleted entry 4, plus one for
    // "Ambos", which splits into a debit line and a credit line.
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
        .Add({5, "20030720", "47700000", 16, 0, "Abono", 0, "43000001", "F2", 100, 16})
        .Add({6, "20030801", "47200000", 0, 8, "Abono compra", 0, "40000001", "C9", 50, 16});
  }

  // Company `code` in a subfolder EMPnn with tables without suffix, 10-character subaccounts.
  void WriteSubfolderCompany(const std::string& code) {
    // The subfolder company passes an empty suffix, so its tables carry no company number.
    const fs::path folder = source_ / ("EMP" + code);
    fixtures::WriteContaPlusChart(folder, "", {{"572", "Bancos"}},
                                  {{"5720000001", "Banco", "", "", "08001 Barcelona"}});
    // 5720000002 is not in the chart, yet the test expects PLANC to hold three rows including it.
    // The department 12 comes out as "012".
    ContaPlusJournal(folder, "")
        .Add({1, "20040210", "5720000001", 250, 0, "Ingreso", 12})
        .Add({1, "20040210", "5720000002", 0, 250, "Ingreso"});
  }

  // Every record of `table` of company `code`, read back through its definition.
  std::vector<Row> Rows(const std::string& code, const std::string& table) {
    return fixtures::ReadRows(ctx_.program_folder, ctx_.data_folder, code, table);
  }

  // Converts every company of EMPRESA.DBF.
  bool Convert() {
    // Every listed company is requested, so the companies passed to Run decide what gets
    // converted.
    ContaPlusRequest request{source_, ListContaPlusCompanies(source_).companies, false};
    // Only the converted flag is returned; the messages are checked through port_.
    return ConvertContaPlus(ctx_, request).converted;
  }

  // Each call rewrites EMPRESA.DBF, so a second Run in one test replaces the company list instead
  // of adding to it.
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

  const auto planc = Rows("01", "PLANC");
  // planc[3] is the first subaccount, right after the three accounts.
  ASSERT_EQ(planc.size(), 10u);  // 3 accounts and 7 subaccounts, in source order
  EXPECT_EQ(planc[0].at("Cuenta"), "43");
  EXPECT_EQ(planc[0].at("Nivel"), "1");
  EXPECT_EQ(planc[3].at("Cuenta"), "43000001");
  // Subaccounts carry level 0, while the account "43" carries 1.
  EXPECT_EQ(planc[3].at("Nivel"), "0");
  EXPECT_TRUE(RowsWith(planc, "Cuenta", "A1000001").empty());
  EXPECT_TRUE(RowsWith(planc, "Cuenta", "43000009").empty());
  EXPECT_EQ(RowsWith(planc, "Cuenta", "40000001").at(0).at("Titulo"),
            "Compa\xF1\xED"
            "a Proveedora");

  const auto datos = Rows("01", "DATOS");
  // Only subaccounts with address data get a DATOS row: 43000002 has none, and the dropped
  // subaccounts are absent here too.
  ASSERT_EQ(datos.size(), 2u);
  EXPECT_EQ(datos[0].at("Cuenta"), "43000001");
  EXPECT_EQ(datos[0].at("Nombre"), "Cliente Uno");
  EXPECT_EQ(datos[0].at("Cif"), "B12345678");
  EXPECT_EQ(datos[0].at("Domicilio"), "Calle Mayor 1");
  // "28001 Madrid" is split into postal code and town. For 40000001 the town has no leading code,
  // so CodPostal stays empty.
  EXPECT_EQ(datos[0].at("CodPostal"), "28001");
  EXPECT_EQ(datos[0].at("Poblacion"), "Madrid");
  EXPECT_EQ(datos[1].at("Cuenta"), "40000001");
  EXPECT_EQ(datos[1].at("CodPostal"), "");
  EXPECT_EQ(datos[1].at("Poblacion"), "Sevilla");
}

TEST_F(ContaPlusRunTest, FlatCompanyJournalAndBalances) {
  WriteFlatCompany();
  ASSERT_TRUE(Run({{"01", "Empresa Plana"}}));

  const auto extra = Rows("01", "EXTRA");
  // No line with both amounts 0, none deleted; the row with both amounts gives a debit line and
  // a credit line.
  ASSERT_EQ(extra.size(), 10u);
  const Row& first = extra[0];
  // Date 2003-01-15 is stored as a letter followed by YYMMDD.
  EXPECT_EQ(first.at("Fecha"), "A30115");
  EXPECT_EQ(first.at("Cuenta"), "43000001");
  EXPECT_EQ(first.at("Asiento"), "000001");
  EXPECT_EQ(first.at("Concepto"), "Factura 1");
  // A debit is side 1 with a positive amount; a credit is side 2 with a negative amount, as
  // extra[1] shows with -1000.
  EXPECT_EQ(first.at("DebeHaber"), "1");
  EXPECT_EQ(Number(first, "Importe"), 1160);
  EXPECT_EQ(first.at("TipoApunte"), "1");
  EXPECT_EQ(first.at("Departamento"), "007");
  EXPECT_EQ(extra[1].at("DebeHaber"), "2");
  EXPECT_EQ(Number(extra[1], "Importe"), -1000);
  EXPECT_EQ(extra[1].at("Departamento"), "000");
  EXPECT_EQ(extra[3].at("Fecha"), "991231");  // no century letter before 2000
  // Trace of the indexes: rows 0–2 are entry 1 and rows 3–5 are entry 2. Entry 3's zero line is
  // skipped, so "Ambos" gives rows 6 (debit 50) and 7 (credit -30). Deleted entry 4 is skipped, so
  // row 8 is entry 5.
  EXPECT_EQ(extra[6].at("DebeHaber"), "1");
  EXPECT_EQ(Number(extra[6], "Importe"), 50);
  EXPECT_EQ(extra[7].at("Cuenta"), "43000002");
  EXPECT_EQ(extra[7].at("DebeHaber"), "2");
  EXPECT_EQ(Number(extra[7], "Importe"), -30);
  EXPECT_EQ(extra[8].at("Asiento"), "000005");

  // Balances rebuilt: January debit of the customer, rolled up into its group 430.
  const auto planc = Rows("01", "PLANC");
  EXPECT_EQ(Number(RowsWith(planc, "Cuenta", "43000001").at(0), "Debe01"), 1160);
  EXPECT_EQ(Number(RowsWith(planc, "Cuenta", "430").at(0), "Debe01"), 1160);
  // The 50 is the March debit of "Ambos" on 43000002, added into group 430.
  EXPECT_EQ(Number(RowsWith(planc, "Cuenta", "430").at(0), "Debe03"), 50);  // period 3

  // The index of EXTRA by entry was built over every line written.
  ctx_.company_code = "01";
  OpenTable(ctx_, 2, "EXTRA", true);
  std::vector<std::string> entries;
  // Walks index 1 of slot 2 in key order. The is_sorted check below expects field 3 of each record
  // to follow that order.
  for (IndexRecord at = FirstRecord(ctx_, 2, 1); at; at = NextRecord(ctx_, 2)) {
    entries.push_back(ReadField(ctx_, 2, at.record, 3));
  }
  // Closing and saving come only after the loop, because NextRecord reads from the open slot.
  CloseTables(ctx_);
  SaveIndexes(ctx_);
  EXPECT_EQ(entries.size(), 10u);
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
  // Only entry 3's zero line is counted in this message; the deleted entry 4 is not among these
  // omissions.
  EXPECT_TRUE(port_.Shown("1 registros omitidos: apuntes sin importe"));
}

TEST_F(ContaPlusRunTest, FlatCompanyVatBooks) {
  WriteFlatCompany();
  ASSERT_TRUE(Run({{"01", "Empresa Plana"}}));

  const auto iva = Rows("01", "IVA01");
  // Four journal lines carry invoice data (entries 1, 2, 5 and 6), and each gives one IVA01 row.
  ASSERT_EQ(iva.size(), 4u);
  const Row& sale = iva[0];
  EXPECT_EQ(sale.at("Cuenta"), "43000001");
  EXPECT_EQ(sale.at("Nombre"), "Cliente Uno");  // from PLANC through its index
  EXPECT_EQ(sale.at("Cif"), "B12345678");       // from DATOS through its index
  EXPECT_EQ(sale.at("Reservado"), "");
  EXPECT_EQ(sale.at("Factura"), "F1");
  EXPECT_EQ(Number(sale, "Base"), 1000);
  // TipoIva stays "00" while PorcIva holds the rate 16.
  EXPECT_EQ(sale.at("TipoIva"), "00");
  EXPECT_EQ(sale.at("Asiento"), "000001");
  EXPECT_EQ(sale.at("CuentaIva"), "47700000");
  EXPECT_EQ(sale.at("Libro"), "R");
  EXPECT_EQ(sale.at("Fecha"), "A30115");
  // Register numbers count per book: this is the first R row, and the S book starts again at 1.
  EXPECT_EQ(sale.at("Registro"), "0000000001");
  EXPECT_EQ(Number(sale, "PorcIva"), 16);
  EXPECT_EQ(Number(sale, "PorcRe"), 0);
  // Total is the base plus the VAT: 1000 + 160.
  EXPECT_EQ(Number(sale, "Total"), 1160);
  EXPECT_EQ(sale.at("Codigo"), "");
  EXPECT_EQ(Number(sale, "CuotaIva"), 160);
  EXPECT_EQ(Number(sale, "CuotaRe"), 0);
  EXPECT_EQ(sale.at("Fecha2"), "A30115");

  const Row& purchase = iva[1];  // 472: input VAT, its own register count
  EXPECT_EQ(purchase.at("Libro"), "S");
  EXPECT_EQ(purchase.at("Registro"), "0000000001");
  EXPECT_EQ(purchase.at("Nombre"),
            "Compa\xF1\xED"
            "a Proveedora");
  EXPECT_EQ(purchase.at("Cif"), "A87654321");
  EXPECT_EQ(purchase.at("Fecha"), "991231");
  EXPECT_EQ(Number(purchase, "Base"), 500);
  EXPECT_EQ(Number(purchase, "PorcRe"), 4);
  EXPECT_EQ(Number(purchase, "CuotaIva"), 80);
  // The surcharge is 500 × 4% = 20, so Total = 500 + 80 + 20 = 600.
  EXPECT_EQ(Number(purchase, "CuotaRe"), 20);
  EXPECT_EQ(Number(purchase, "Total"), 600);

  const Row& credit_note = iva[2];  // 477 on the debit side: everything negative
  EXPECT_EQ(credit_note.at("Registro"), "0000000002");
  EXPECT_EQ(Number(credit_note, "Base"), -100);
  EXPECT_EQ(Number(credit_note, "CuotaIva"), -16);
  // Entry 5: base 100 plus VAT 16 gives -116 with the sign flipped.
  EXPECT_EQ(Number(credit_note, "Total"), -116);

  const Row& purchase_credit = iva[3];  // 472 on the credit side: negative too
  EXPECT_EQ(purchase_credit.at("Libro"), "S");
  EXPECT_EQ(purchase_credit.at("Registro"), "0000000002");
  EXPECT_EQ(Number(purchase_credit, "Base"), -50);
  EXPECT_EQ(Number(purchase_credit, "CuotaIva"), -8);
  // Entry 6: -(50 + 8) = -58, the second register of book S.
  EXPECT_EQ(Number(purchase_credit, "Total"), -58);
}

TEST_F(ContaPlusRunTest, FlatCompanyHeader) {
  WriteFlatCompany();
  ASSERT_TRUE(Run({{"01", "Empresa Plana"}}));
  std::string header = Header(folder_, "Empresa Plana");
  // The header record has a fixed length of 182 bytes.
  ASSERT_EQ(header.size(), 182u);
  EXPECT_EQ(header.substr(0, 2), "01");
  EXPECT_EQ(header.substr(2, 13), "Empresa Plana");
  EXPECT_EQ(header.substr(25, 5), "3    ");
  // Offset 30 holds the subaccount length, left-aligned "8" here, against "  10" for the subfolder
  // company.
  EXPECT_EQ(header.substr(30, 4), "8   ");
  EXPECT_EQ(header.substr(89, 2), "08");  // month and year of the last live journal line
  // The last live line is entry 6, dated 2003-08-01, which gives "08" and "03"; the deleted entry
  // 4 in December is ignored.
  EXPECT_EQ(header.substr(91, 2), "03");
  HeaderRecord record(header);
  // Every live debit is summed, including the 50 of "Ambos", whose 30 goes into the credit sum.
  EXPECT_EQ(record.Double(HeaderField::kDebitSum), 1160 + 500 + 80 + 50 + 16);
  EXPECT_EQ(record.Double(HeaderField::kCreditSum),
            -(1000 + 160 + 600 + 8 + 30));  // credits are negative
}

TEST_F(ContaPlusRunTest, SubfolderAndFlatCompaniesInOneRun) {
  // 00 lies in EMP00 and is converted as 99; the flat company 01 after it is still found, and
  // company 03 has no tables anywhere.
  WriteSubfolderCompany("00");
  WriteFlatCompany();
  // The company list comes back sorted by code, so messages and the summary follow 00, 01, 03
  // whatever order EMPRESA.DBF holds.
  EXPECT_TRUE(Run({{"03", "Sin Datos"}, {"01", "Empresa Plana"}, {"00", "Empresa Cero"}}));

  // Code 00 is shown as unsupported and converted as 99, as TabulonCodeOf maps it.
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
  // A company that fails writes no header file.
  EXPECT_FALSE(fs::exists(folder_.path() / "data" / "Sin Datos.QXt"));

  const std::string header = Header(folder_, "Empresa Cero");
  EXPECT_EQ(header.substr(0, 2), "99");
  // The ten-character subaccount length, right-aligned.
  EXPECT_EQ(header.substr(30, 4), "  10");
  // Month 02 and year 04 come from the only entry, dated 2004-02-10.
  EXPECT_EQ(header.substr(89, 4), "0204");
  EXPECT_EQ(Rows("99", "PLANC").size(), 3u);  // 572, the subaccount, one inexistent
  const auto extra = Rows("99", "EXTRA");
  ASSERT_EQ(extra.size(), 2u);
  EXPECT_EQ(extra[0].at("Fecha"), "A40210");
  EXPECT_EQ(extra[0].at("Departamento"), "012");
  EXPECT_EQ(Rows("99", "DATOS").at(0).at("CodPostal"), "08001");
  // Company 01 is still fully converted next to 99.
  EXPECT_EQ(Rows("01", "EXTRA").size(), 10u);
}

TEST_F(ContaPlusRunTest, NothingConvertedIsNoSuccess) {
  // An empty list converts nothing, and the last message asks the user to choose companies.
  EXPECT_FALSE(Run({}));
  EXPECT_EQ(port_.messages.back().text, "Elegir empresas a convertir");

  WriteFlatCompany();
  ASSERT_TRUE(Run({{"01", "Empresa Plana"}}));
  // The queued answer replies to the overwrite question. Cancelling it leaves no company
  // converted, so the closing message is a warning.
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
  // In dBase, bytes 8–9 hold the header length in little-endian order, here 0x7FFF, far past the
  // file's end.
  bad[8] = '\xFF';
  bad[9] = '\x7F';
  folder_.Write("contaplus/SUBCTA01.DBF", bad);
  // The run still succeeds because 02 converts; 01 writes no header.
  EXPECT_TRUE(Run({{"01", "Empresa Plana"}, {"02", "Empresa Dos"}}));
  EXPECT_TRUE(port_.Shown("SUBCTA01.DBF no es válida"));
  EXPECT_FALSE(fs::exists(folder_.path() / "data" / "Empresa Plana.QXt"));
  EXPECT_TRUE(fs::exists(folder_.path() / "data" / "Empresa Dos.QXt"));
}

TEST_F(ContaPlusRunTest, SourceFolderIsOnlyRead) {
  WriteFlatCompany();
  WriteSubfolderCompany("02");
  // The company list is written directly, and Convert is called without Run, so the snapshot
  // covers the complete source.
  fixtures::WriteContaPlusCompanies(source_, {{"01", "A"}, {"02", "B"}});
  const auto before = fixtures::Snapshot(source_);
  ASSERT_TRUE(Convert());
  // A byte-for-byte snapshot of the source folder must match after conversion.
  EXPECT_EQ(fixtures::Snapshot(source_), before);
}

}  // namespace
}  // namespace xfer::contaplus
