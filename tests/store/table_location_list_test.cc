/*
 * Checks WriteLocationList. It replaces the company's location file, even one longer than the new
 * content, with one line per location: a 3-byte code, a tab, a 30-byte name and CRLF, each value
 * cut or padded.
 */
#include <gtest/gtest.h>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/location_list.h"

namespace xfer {
namespace {

TEST(LocationList, OneFixedLinePerLocationReplacingTheOldList) {
  fixtures::TempFolder folder;
  fixtures::ScriptedPort port;
  StoreContext ctx(port);
  ctx.data_folder = folder.path();
  ctx.company_code = "98";
  folder.Write("ubica98.qxg", "old list that is longer than the new one\r\n");
  WriteLocationList(ctx, {{"1", "Almac\xE9n"}, {"0020", std::string(40, 'x')}});
  // "\xE9" is a single byte, so the 7-byte name gets 23 blanks to reach 30.
  EXPECT_EQ(folder.Read("ubica98.qxg"), "1  \tAlmac\xE9n" + std::string(23, ' ') + "\r\n" +
                                            "002\t" + std::string(30, 'x') + "\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "UBICA98.QXG"));
}

}  // namespace
}  // namespace xfer
