/*
 * Tests the NCS field decoders on hand-built bytes. These cover packed digits stored bit-inverted,
 * account codes, signed amounts, day indexes spanning two years, document numbers and the 99-slot
 * standard text file. Each decoder is checked against the digit string that NcsPacked was given.
 */
#include "converters/ncs/ncs_records.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/ncs_company.h"

namespace xfer::ncs {
namespace {

using fixtures::NcsPacked;

TEST(NcsRecordsTest, ComplementedPackedFields) {
  // Each byte is inverted and printed as two hex digits: 0xFF gives 00, 0x00 gives FF and 0xED
  // gives 12.
  EXPECT_EQ(PackedDigits(std::string("\xFF\x00\xED", 3)), "00FF12");
  EXPECT_EQ(DecodificaCuenta(NcsPacked("43000001")), "43000001");
  EXPECT_EQ(DecodificaCuenta(NcsPacked("E30E0001")), "030E0001");  // the first "E" only
  const struct {
    std::string digits;
    double value;
  } amounts[] = {{"AAAAAA1234", 1234},
                 {"AAAAAD1234", -1234},
                 {"AAAAAAAAAA", 0},
                 {"0000000100", 100},
                 {"AAAAD0A050", -50}};
  // 'A' reads as 0 and 'D' makes the amount negative. In 'AAAAD0A050' the D gives the sign and the
  // remaining digits leave 50, so the result is -50.
  for (const auto& a : amounts)
    EXPECT_EQ(DecodificaImporte(NcsPacked(a.digits)), a.value) << a.digits;
  // The first three digits give the day index and the last three give the code, with 'A' read as
  // 0: '4A5' is 405 and '030' is 30.
  const DayAndCode date = DecodificaFecha(NcsPacked("4A5030"));
  EXPECT_EQ(date.day_index, 405);
  EXPECT_EQ(date.code, 30);
}

TEST(NcsRecordsTest, DayIndexesOfBothYears) {
  const struct {
    int index;
    bool second_year;
    int month;
    int day;
  } days[] = {{45, false, 2, 14}, {400, true, 1, 28},   {31, false, 1, 31},
              {1, false, 1, 1},   {372, false, 12, 31}, {373, true, 1, 1}};
  // Every month counts 31 days, so an index is (month - 1) * 31 + day. For example, 45 = 31 + 14
  // is 14 February, 372 = 12 * 31 ends the first year, and 373 opens the second.
  for (const auto& d : days) {
    const DayOfYear day = DayOfIndex(d.index);
    EXPECT_EQ(day.second_year, d.second_year) << d.index;
    EXPECT_EQ(day.month, d.month) << d.index;
    EXPECT_EQ(day.day, d.day) << d.index;
  }
}

TEST(NcsRecordsTest, DocumentNumbersAndStandardTexts) {
  EXPECT_EQ(DocumentNumber("F-12 COBRO      "), "12");
  EXPECT_EQ(DocumentNumber("F-"), "");
  // The file holds 99 records of 24 bytes, and text n starts at byte 24 * (n - 1) + 1. So the text
  // at byte 1 is texts[1] and the one at 24 * 97 + 1 is texts[98]; a NUL reads as a blank and
  // trailing blanks are trimmed.
  std::string file(24 * 99, ' ');
  file.replace(1, 13, "COBRO FACTURA");
  file.replace(24 * 97 + 1, 4, std::string("A\0B ", 4));
  const StandardTexts texts = ParseStandardTexts(file);
  EXPECT_EQ(texts[1], "COBRO FACTURA");
  EXPECT_EQ(texts[98], "A B");
  EXPECT_EQ(texts[0], "");
  EXPECT_EQ(ParseStandardTexts("")[1], "");  // a missing file
}

}  // namespace
}  // namespace xfer::ncs
