/*
 * Exercises CompanyWriter end to end on a company created in a temporary folder. The fixture makes
 * company 05 with fiscal year 2003 through the header channel. Each test opens that company with a
 * writer, adds accounts, journal lines and VAT lines, commits them in groups and closes it. The
 * results are then read back table by table, and each helper opens its table and closes it again
 * before returning. The number passed to the writer's constructor decides which calls it accepts,
 * and the last test checks both sides of that.
 */
#include "store/company_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/codecs.h"
#include "store/company.h"
#include "store/header_record.h"
#include "store/table_dictionary.h"
#include "store/table_index.h"

namespace xfer {
namespace {

class CompanyWriterTest : public ::testing::Test {
 protected:
  // CreateCompany runs while the header channel is open, and the channel is closed again before
  // any test's writer opens the company itself.
  CompanyWriterTest() : context(port) {
    context.program_folder = XFER_SOURCE_DIR "/tabulon";
    context.data_folder = folder.path();
    context.company_code = "05";
    header_file = folder.path() / "Empresa.QXt";
    OpenHeaderChannel(context, header_file);
    HeaderRecord(context.header).SetFiscalYear(2003);
    CreateCompany(context);
    CloseHeaderChannel(context);
    context.company_code = "01";  // the writer takes the code from the header
  }

  // Field `logical` (PLANC: position) of record n of `table` of company 05, read by its
  // definition.
  std::string Field(std::string_view table, std::int64_t n, int logical) {
    OpenTable(context, 5, table, false);
    ReadRecord(context, 5, n);
    const TableSlot& slot = Slot(context, 5);
    // PLANC fields are picked by stored position and every other table's fields by logical
    // position, so the positions used in the tests follow that split.
    std::string value = table == "PLANC" ? slot.Field(logical).value : slot.Logical(logical).value;
    CloseTable(context, 5);
    // Trailing blanks are dropped. On an all-blank value find_last_not_of gives npos, npos + 1
    // wraps to 0 and the whole value is erased, so it reads as "".
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
  }

  std::int64_t Records(std::string_view table) {
    OpenTable(context, 5, table, false);
    const std::int64_t count = RecordCount(context, 5);
    CloseTable(context, 5);
    return count;
  }

  // The record of `account` in PLANC found through its index, as Tabulon finds it.
  std::int64_t Indexed(std::string_view account) {
    OpenTable(context, 1, "PLANC", true);
    // Key 1 of PLANC is searched, and a record of 0 means no match.
    const std::int64_t record = FindRecord(context, 1, 1, account).record;
    // CloseTables comes before SaveIndexes so the index files are written out and the next helper
    // starts with no table open.
    CloseTables(context);
    SaveIndexes(context);
    return record;
  }

  fixtures::TempFolder folder;
  fixtures::ScriptedPort port;
  StoreContext context;
  std::filesystem::path header_file;
};

TEST_F(CompanyWriterTest, WritesASmallCompanyThatReadsBackWithIndexesAndBalances) {
  // 2 is the writer's version; this version accepts AddAccountData, which version 1 refuses.
  CompanyWriter writer(context, 2);
  writer.OpenCompany(header_file);
  // OpenCompany took code 05 from the header, although the fixture left 01 in the context.
  EXPECT_EQ(context.company_code, "05");
  // The third argument is the account's level: "1" for the group 43 and "0" for the subaccounts.
  writer.AddAccount("43", "Clientes", "1");
  writer.AddAccount("43000001", "Cliente uno", "0");
  writer.AddAccount("70000000", "Ventas", "0");
  // 0 means stored; the tax id lands in DATOS logical field 3, checked below.
  EXPECT_EQ(writer.AddAccountData("43000001", "Cliente uno", "B12345678"), 0);

  writer.SetEntryDate("15/01/03");
  writer.SetEntryNumber("000001");
  writer.AddLine("43000001", "Factura 1", 1, 116.0, "F1");
  writer.AddLine("70000000", "Factura 1", 2, 116.0, "F1");
  // Commit stores the two lines of entry 000001 as one group and returns 0.
  EXPECT_EQ(writer.Commit(), 0);
  WriterVatLine sale;
  sale.account = "43000001";
  sale.second_account = "47700000";
  sale.invoice = "F1";
  sale.date = "14/01/2003";
  // The rate is given as right-aligned text, and the writer turns 16 % into the VAT type checked
  // further on.
  sale.type_or_rate = "   16";
  sale.book = "R";
  sale.base = 100;
  sale.total = 116;
  writer.AddVatLine(sale);
  // This group holds only the VAT line, so it adds an IVA01 record and no EXTRA record.
  EXPECT_EQ(writer.Commit(), 0);

  // A group with a wrong line stores nothing and says why.
  writer.SetEntryDate("31/02/03");
  writer.SetEntryNumber("000002");
  writer.AddLine("43000001", "Mala", 1, 5.0, "");
  // 31/02/03 is no calendar date, so the whole group is refused with kWriterBadDate and
  // commit_error() keeps the reason; EXTRA stays at two records.
  EXPECT_EQ(writer.Commit(), kWriterBadDate);
  EXPECT_EQ(writer.commit_error(), "fecha no válida");
  writer.CloseCompany();

  // Three accounts: group 43 is record 1, 43000001 is record 2 and 70000000 is record 3.
  EXPECT_EQ(Records("PLANC"), 3);
  EXPECT_EQ(Records("EXTRA"), 2);
  EXPECT_EQ(Records("DATOS"), 1);
  EXPECT_EQ(Field("DATOS", 1, 3), "B12345678");
  // The entry date 15/01/03 is stored as "A30115".
  EXPECT_EQ(Field("EXTRA", 1, 1), "A30115");
  // The second line is a credit: side "2" with the amount stored negative, -116. Logical 8 holds
  // the kind "1".
  EXPECT_EQ(Field("EXTRA", 2, 5), "2");
  EXPECT_EQ(Field("EXTRA", 2, 6), "-116");
  EXPECT_EQ(Field("EXTRA", 2, 8), "1");

  EXPECT_EQ(Field("IVA01", 1, 7), "04");  // the type of 16 % in IVA03.QXF
  EXPECT_EQ(Field("IVA01", 1, 12), "0000000001");
  EXPECT_EQ(Field("IVA01", 1, 13), "16");
  EXPECT_EQ(Field("IVA01", 1, 17), "16");
  // The invoice date 14/01/2003 is stored in the same form as the entry date, which sits in field
  // 21.
  EXPECT_EQ(Field("IVA01", 1, 11), "A30114");
  EXPECT_EQ(Field("IVA01", 1, 21), "A30115");
  EXPECT_EQ(Field("IVA01", 1, 9), "47700000");

  // Balances: debit of January (position 4 + 1) on the subaccount and its group.
  EXPECT_EQ(Field("PLANC", 1, 5), "116");
  EXPECT_EQ(Field("PLANC", 2, 5), "116");
  // The credit of January lies 15 positions after the debit, at 4 + 15 + 1, and holds -116 for
  // 70000000.
  EXPECT_EQ(Field("PLANC", 3, 4 + 15 + 1), "-116");
  std::string header = folder.Read("Empresa.QXt").substr(0, kHeaderSize);
  // The sums are read from the file rather than from the context, so they show that the writer
  // wrote the header back.
  EXPECT_EQ(HeaderRecord(header).Double(HeaderField::kDebitSum), 116);
  EXPECT_EQ(HeaderRecord(header).Double(HeaderField::kCreditSum), -116);
  // Bytes 89-92 hold the first month and then the year, and the last two characters are the year
  // 03.
  EXPECT_EQ(header.substr(89, 4).substr(2), "03");

  // The index saved at close finds 70000000 at record 3.
  EXPECT_EQ(Indexed("70000000"), 3);
  // The refused line of the bad-date group is reported as skipped.
  EXPECT_EQ(context.report.skipped_total(), 1);
}

TEST_F(CompanyWriterTest, PhasesOfOneWriterAddUpAndAnOpeningEntryIsOfKindA) {
  CompanyWriter writer(context, 2);
  // The same writer opens the company twice, and the second phase adds to what the first one
  // stored.
  writer.OpenCompany(header_file);
  writer.AddAccount("57000000", "Caja", "0");
  writer.SetEntryDate("01/01/03");
  writer.SetEntryNumber("000000");
  // Entry 000000 with kind "A" is the opening entry; EXTRA logical field 8 reads back "A".
  writer.AddLine("57000000", "APERTURA", 1, 10.0, "A");
  writer.CloseCompany();  // commits what is left

  writer.OpenCompany(header_file);
  writer.SetEntryDate("02/03/03");
  writer.SetEntryNumber("000001");
  writer.AddLine("57000000", "Cobro", 1, 4.0, "");
  writer.Commit();
  writer.CloseCompany();

  // 57000000 was added once, in the first phase, and the second phase reuses it.
  EXPECT_EQ(Records("PLANC"), 1);
  EXPECT_EQ(Records("EXTRA"), 2);
  EXPECT_EQ(Field("EXTRA", 1, 8), "A");
  EXPECT_EQ(Field("PLANC", 1, 4), "10");     // opening period
  EXPECT_EQ(Field("PLANC", 1, 4 + 3), "4");  // March
}

TEST_F(CompanyWriterTest, TallyKeepsThePhasesOfACompanyAndCountsRefusedLinesAsSkipped) {
  CompanyWriter writer(context, 2);
  writer.OpenCompany(header_file);
  writer.SetEntryDate("01/01/03");
  writer.SetEntryNumber("000000");
  // The opening entry dated 01/01 falls in period 0, and the entry of 02/03/03 below falls in
  // period 3.
  EXPECT_EQ(writer.period(), 0);
  // The tally records a line's source amounts before the writer sees that line, so refused lines
  // still count as source.
  writer.tally().SourceLine(writer.period(), 1000, 0);
  writer.AddLine("57000000", "APERTURA", 1, 10.0, "A");
  writer.CloseCompany();

  writer.OpenCompany(header_file);
  writer.SetEntryDate("02/03/03");
  writer.SetEntryNumber("000001");
  EXPECT_EQ(writer.period(), 3);
  writer.tally().SourceLine(writer.period(), 0, 400);
  writer.AddLine("57000000", "Pago", 2, 4.0, "");
  writer.tally().SourceLine(writer.period(), 0, 250);
  writer.AddLine("", "Sin cuenta", 2, 2.5, "");
  // The empty account refuses the group, so both lines added since the last commit are counted as
  // skipped under one reason.
  EXPECT_EQ(writer.Commit(), kWriterNoAccount);
  // The entry number is kept and only the date changes; CloseCompany commits the line that
  // follows.
  writer.SetEntryDate("03/03/03");
  writer.tally().SourceLine(writer.period(), 0, 400);
  writer.AddLine("57000000", "Pago", 2, 4.0, "");
  writer.CloseCompany();

  const CompanyTally& tally = writer.tally();
  // Four source lines: the opening line and three lines in March.
  EXPECT_EQ(tally.source_lines(), 4);
  EXPECT_EQ(tally.skipped().at("línea no guardada: cuenta vacía").lines, 2);
  // The journal balance plus every skipped amount must equal the source balance, so no amount is
  // lost between source and store.
  TrialBalance converted = tally.journal();
  for (const auto& [reason, skipped] : tally.skipped()) converted.Add(skipped.amounts);
  EXPECT_EQ(converted, tally.source());
  // Two EXTRA records were written: the opening line and the last Pago line.
  EXPECT_EQ(tally.written().at("EXTRA"), 2);
}

TEST_F(CompanyWriterTest, VersionsOfferTheirOwnCalls) {
  // Version 1 accepts line extras and VAT lines with a name and tax id, but it refuses
  // AddAccountData.
  CompanyWriter first(context, 1);
  first.OpenCompany(header_file);
  first.SetEntryDate("15/01/03");
  first.SetEntryNumber("000001");
  first.SetLineExtraA("x");
  first.SetLineExtraB("y");
  first.SetLineExtraC(1.5);
  // 43000001 is never added to the chart in this test.
  first.AddLine("43000001", "Uno", 2, 3.0, "");
  WriterVatLine purchase;
  purchase.account = "43000001";
  purchase.invoice = "7";
  purchase.date = "15/01/03";
  purchase.type_or_rate = "07";
  purchase.book = "S";
  purchase.base = 100;
  purchase.total = 120;
  purchase.name = "Proveedor";
  purchase.tax_id = "X1";
  first.AddVatLine(purchase);
  EXPECT_EQ(first.Commit(), 0);
  EXPECT_THROW(first.AddAccountData("1", "2", "3"), std::logic_error);
  first.CloseCompany();
  EXPECT_EQ(Field("IVA01", 1, 2), "Proveedor");
  EXPECT_EQ(Field("IVA01", 1, 17), "16");  // type 07: 16 % + 4 % surcharge
  EXPECT_EQ(Field("IVA01", 1, 18), "4");
  // The journal's account was missing from the chart: recalculation created it.
  EXPECT_EQ(Field("PLANC", 1, 2), "Cuenta inexistente");

  CompanyWriter second(context, 2);
  // Version 2 refuses the version 1 extras even before any company is opened.
  EXPECT_THROW(second.SetLineExtraA("x"), std::logic_error);
}

}  // namespace
}  // namespace xfer
