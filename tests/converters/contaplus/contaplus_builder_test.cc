// The generated ContaPlus company of the tools and benchmarks converts into a balanced journal of
// the rows asked for, whatever their number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "converters/contaplus/contaplus_run.h"
#include "fixtures/contaplus_folder.h"
#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_readback.h"
#include "store/header_record.h"

namespace xfer::contaplus {
namespace {

namespace fs = std::filesystem;

TEST(GeneratedContaPlusCompanyTest, JournalBalancedForAnyNumberOfRows) {
  struct Case {
    long rows;
    std::size_t journal_lines;  // EXTRA records: a row with both amounts gives two
  };
  // Every remainder of the three-row invoices, the two-row collections that close a journal
  // (two or four rows left), and the single row.
  const Case cases[] = {{1, 2}, {2, 2}, {3, 3},   {4, 4},      {5, 5},
                        {6, 6}, {7, 7}, {61, 61}, {1000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rows " + std::to_string(c.rows));
    fixtures::TempFolder folder;
    const fs::path source = folder.path() / "contaplus";
    fixtures::WriteContaPlusCompanies(source, {{"01", "Generada"}});
    fixtures::WriteGeneratedContaPlusCompany(source, "01", {.lines = c.rows});

    fixtures::ScriptedPort port;
    StoreContext ctx(port, ContaPlusProfile());
    ctx.program_folder = fs::path(XFER_SOURCE_DIR) / "tabulon";
    ctx.data_folder = folder.path() / "data";
    fs::create_directories(ctx.data_folder);
    ConvertContaPlus(ctx, {source, ListContaPlusCompanies(source).companies, false});

    EXPECT_EQ(fixtures::ReadRows(ctx.program_folder, ctx.data_folder, "01", "EXTRA").size(),
              c.journal_lines);
    std::string header_bytes = folder.Read("data/Generada.QXt");
    const HeaderRecord header(header_bytes);
    EXPECT_GT(header.Double(HeaderField::kDebitSum), 0);
    EXPECT_EQ(header.Double(HeaderField::kDebitSum), -header.Double(HeaderField::kCreditSum));
  }
}

}  // namespace
}  // namespace xfer::contaplus
