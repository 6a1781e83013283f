/*
 * Checks HeaderRecord, which reads and writes named fields in place over a kHeaderSize string.
 * Also checks the header channel, which writes that string at the start of the company's header
 * file and reads it back.
 */
#include "store/header_record.h"

#include <gtest/gtest.h>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"

namespace xfer {
namespace {

TEST(HeaderRecord, TextsArePaddedOrCutAndNumbersSitAtTheirBytes) {
  std::string bytes(kHeaderSize, '\0');
  HeaderRecord header(bytes);
  header.SetText(HeaderField::kLevelLengths, "23");
  header.SetText(HeaderField::kCode, "123");
  header.SetDouble(HeaderField::kCreditSum, -2.5);
  header.SetFiscalYear(2003);
  header.SetFirstMonth(7);
  // Level lengths occupy bytes 25-29, so "23" is padded with three blanks, while the code is cut
  // to its 2 bytes.
  EXPECT_EQ(bytes.substr(25, 5), "23   ");
  EXPECT_EQ(bytes.substr(0, 2), "12");
  EXPECT_EQ(header.Double(HeaderField::kCreditSum), -2.5);
  // SetFirstMonth(7) and SetFiscalYear(2003) share bytes 89-92: the month in two digits, then the
  // last two digits of the year.
  EXPECT_EQ(bytes.substr(89, 4), "0703");
  EXPECT_EQ(bytes.size(), kHeaderSize);
}

TEST(HeaderRecord, LevelLengthsReadBlanksAsZero) {
  std::string bytes(kHeaderSize, '\0');
  HeaderRecord header(bytes);
  header.SetText(HeaderField::kLevelLengths, "234  ");
  EXPECT_EQ(header.LevelLengths(), (std::array<int, 5>{2, 3, 4, 0, 0}));
}

TEST(HeaderChannel, WritesAtByteZeroAndReadsBack) {
  fixtures::TempFolder folder;
  fixtures::ScriptedPort port;
  StoreContext context(port);
  folder.Write("Empresa.QXt", std::string(200, 'x'));  // an older, longer file
  // The file exists as "Empresa.QXt" and is opened by a name in other case, yet the write lands in
  // it.
  OpenHeaderChannel(context, folder.path() / "EMPRESA.qxt");
  context.header.assign(kHeaderSize, 'h');
  WriteHeaderRecord(context);
  const std::string file = folder.Read("Empresa.QXt");
  EXPECT_EQ(file.substr(0, kHeaderSize), std::string(kHeaderSize, 'h'));
  // Only the first kHeaderSize bytes are replaced, and the longer file is not truncated.
  EXPECT_EQ(file.substr(kHeaderSize), std::string(200 - kHeaderSize, 'x'));
  context.header.assign(kHeaderSize, '\0');
  ReadHeaderRecord(context);
  EXPECT_EQ(context.header, std::string(kHeaderSize, 'h'));
}

TEST(HeaderChannel, WritingWithoutAnOpenChannelFails) {
  fixtures::ScriptedPort port;
  StoreContext context(port);
  EXPECT_THROW(WriteHeaderRecord(context), std::system_error);
}

}  // namespace
}  // namespace xfer
