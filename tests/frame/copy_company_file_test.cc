/*
 * Checks the piece plan a company file is copied in, and that CopyCompanyFile copies every byte
 * whatever the case of the names, and reports through the port when a file cannot be read or made.
 */
#include "frame/copy_company_file.h"

#include <gtest/gtest.h>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "platform/file_error.h"

namespace xfer {
namespace {

using fixtures::ScriptedPort;
using fixtures::TempFolder;
using Plan = std::vector<std::uint64_t>;

// Pieces are at most 32767 bytes and the odd remainder comes first, so 70000 = 4466 + 32767 +
// 32767, and 32768 = 1 + 32767.
TEST(CopyPiecePlan, RemainderFirstThenWholePieces) {
  struct Case {
    std::uint64_t length;
    Plan pieces;
  };
  const Case cases[] = {
      {0, {}},
      {1, {1}},
      {32766, {32766}},
      {32767, {32767}},
      {32768, {1, 32767}},
      {65534, {32767, 32767}},
      {70000, {4466, 32767, 32767}},
  };
  for (const Case& c : cases) EXPECT_EQ(CopyPiecePlan(c.length), c.pieces) << c.length;
}

// A varying byte pattern, so a piece placed at the wrong offset changes the copied content.
std::string Bytes(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

// The paths are given in lower case while the files on disk differ in case, so the copy must go
// into the existing INMOV02.QXD and leave it no longer than the 70000-byte source.
TEST(CopyCompanyFile, CopiesEveryByteOverALongerTargetInAnyCase) {
  TempFolder folder;
  const std::string source = Bytes(70000);
  folder.Write("INMOV01.QXd", source);
  folder.Write("INMOV02.QXD", Bytes(100000));
  ScriptedPort port;
  EXPECT_TRUE(CopyCompanyFile(port, folder.path() / "inmov01.qxd", folder.path() / "inmov02.qxd"));
  EXPECT_EQ(folder.Read("INMOV02.QXD"), source);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "inmov02.qxd"));
  // A good copy shows no message and leaves every busy state it entered.
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(port.busy_depth, 0);
}

TEST(CopyCompanyFile, CreatesAMissingTarget) {
  TempFolder folder;
  folder.Write("A.QXd", "abc");
  ScriptedPort port;
  EXPECT_TRUE(CopyCompanyFile(port, folder.path() / "A.QXd", folder.path() / "B.QXd"));
  EXPECT_EQ(folder.Read("B.QXd"), "abc");
}

// A missing source gives one critical message titled with the source path, whose text is the
// quoted target path, a line break and the reason for ENOENT.
TEST(CopyCompanyFile, MissingSourceIsReportedAndNeverCreated) {
  TempFolder folder;
  ScriptedPort port;
  const std::filesystem::path source = folder.path() / "NADA01.QXd";
  const std::filesystem::path target = folder.path() / "NADA02.QXd";
  EXPECT_FALSE(CopyCompanyFile(port, source, target));
  EXPECT_FALSE(std::filesystem::exists(source));
  EXPECT_FALSE(std::filesystem::exists(target)) << "nothing is made when the source cannot be read";
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].title, source.string());
  EXPECT_EQ(port.messages[0].icon, Icon::kCritical);
  EXPECT_EQ(port.messages[0].text, "  \"" + target.string() + "\"\n" + FileErrorReason(ENOENT));
  EXPECT_EQ(port.busy_depth, 0);
}

// The first message holds the target path alone, the second starts with the quoted target.
TEST(CopyCompanyFile, TargetThatCannotBeCreatedShowsBothFailures) {
  TempFolder folder;
  folder.Write("A.QXd", "abc");
  ScriptedPort port;
  const std::filesystem::path target = folder.path() / "no-such-folder" / "B.QXd";
  EXPECT_FALSE(CopyCompanyFile(port, folder.path() / "A.QXd", target));
  ASSERT_EQ(port.messages.size(), 2u);
  EXPECT_EQ(port.messages[0].text, target.string());
  EXPECT_EQ(port.messages[1].text.rfind("  \"" + target.string() + "\"\n", 0), 0u)
      << port.messages[1].text;
}

}  // namespace
}  // namespace xfer
