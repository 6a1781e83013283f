#include "frame/table_dump.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/codecs.h"
#include "store/header_record.h"
#include "store/stop_program.h"
#include "store/table_block.h"
#include "store/table_dictionary.h"

namespace xfer {
namespace {

class TableDump : public ::testing::Test {
 protected:
  TableDump() : ctx(port) {
    ctx.program_folder = std::filesystem::path(XFER_SOURCE_DIR) / "tabulon";
    ctx.data_folder = folder.path();
    ctx.company_code = "05";
  }

  std::string Dump(const std::string& name, int key = 0) {
    StoreContext reader(port);
    reader.program_folder = ctx.program_folder;
    std::ostringstream out;
    DumpTable(reader, folder.path() / name, key, out);
    return out.str();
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
    extra.SetLogical(6, PackDouble(100.25));
    extra.SetLogical(8, "1");
    block.Add();
    extra.SetLogical(1, "991231");
    extra.SetLogical(3, "000001");
    extra.SetLogical(4, "");
    extra.SetLogical(5, "2");
    extra.SetLogical(6, PackDouble(-1e20));
    extra.SetLogical(8, "A");
    block.Add();
  }
  CloseTables(ctx);
  const std::string first = "A30115|4300001|000002|Cobro año|1|100.25||1|\n";
  const std::string second = "991231|4300001|000001||2|-100000000000000000000||A|\n";
  EXPECT_EQ(Dump("extra05.qxd"), first + second);
  EXPECT_EQ(Dump("EXTRA05.QXd", 1), second + first);
  EXPECT_EQ(Dump("EXTRA05.QXd", 2), second + first);  // 1999 before 2003
  EXPECT_THROW(Dump("EXTRA05.QXd", 4), StopProgram);
}

TEST_F(TableDump, HeaderFieldsByName) {
  std::string bytes(kHeaderSize, ' ');
  HeaderRecord header(bytes);
  header.SetText(HeaderField::kCode, "05");
  header.SetText(HeaderField::kName,
                 "Ferreter\xED"
                 "a");
  header.SetText(HeaderField::kLevelLengths, "234  ");
  header.SetDouble(HeaderField::kDebitSum, 12.5);
  header.SetDouble(HeaderField::kCreditSum, -12.5);
  folder.Write("Ferreteria.QXt", bytes);
  const std::string text = Dump("ferreteria.qxt");
  EXPECT_NE(text.find("Codigo: 05\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Nombre: Ferretería\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Niveles: 234\n"), std::string::npos) << text;
  EXPECT_NE(text.find("SumaDebe: 12.5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("SumaHaber: -12.5\n"), std::string::npos) << text;
}

TEST_F(TableDump, OtherFilesAreRefused) {
  folder.Write("notes.txt", "x");
  EXPECT_THROW(Dump("notes.txt"), StopProgram);
  EXPECT_THROW(Dump("PLANC05.QXd"), StopProgram);  // missing
  folder.Write("NADA01.QXd", "");
  EXPECT_THROW(Dump("NADA01.QXd"), StopProgram);  // no definition
}

}  // namespace
}  // namespace xfer
