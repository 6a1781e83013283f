/*
 * Checks the packed decimal decoders, which hold two decimal digits per byte. The low half of the
 * last byte holds a sign, where 0xD makes the value negative and 0xC or 0xF leave it positive.
 * Bytes that are not packed decode to some number without failing.
 */
#include "store/packed_decimal.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/tinfor_company.h"

namespace xfer {
namespace {

std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(PackedDecimal, ByteValueReadsHexadecimalTextAsDecimal) {
  const struct {
    unsigned char byte;
    int value;
  } cases[] = {{0x98, 98}, {0x05, 5},  {0x9C, 9}, {0x0C, 0}, {0xA5, 0},
               {0x00, 0},  {0x99, 99}, {0x5D, 5}, {0x0F, 0}, {0xFF, 0}};
  // Each half byte is read as a digit only while it is 0-9: 0x9C gives 9, and 0xA5 gives 0 because
  // reading stops at the first non-digit.
  for (const auto& c : cases) EXPECT_EQ(PackedByteValue(c.byte), c.value) << int{c.byte};
}

TEST(PackedDecimal, NumbersOfTheFiles) {
  EXPECT_EQ(PackedNumber(Bytes({0x00, 0x12, 0x34, 0x5D})), -12345);
  EXPECT_EQ(PackedNumber(Bytes({0x01, 0x99, 0x8C})), 1998);
  // PackedAmount reads five bytes, so 00 00 02 50 0C gives 2500.
  EXPECT_EQ(PackedAmount(Bytes({0x00, 0x00, 0x02, 0x50, 0x0C})), 2500);
  EXPECT_EQ(PackedAmount(Bytes({0x99, 0x99, 0x99, 0x99, 0x9D})), -999999999);
  EXPECT_EQ(PackedNumber(""), 0);
  // The last digit of a rate is a tenth, so 01 25 gives 12.5.
  EXPECT_DOUBLE_EQ(PackedRate(Bytes({0x00, 0x70})), 7.0);
  EXPECT_DOUBLE_EQ(PackedRate(Bytes({0x01, 0x60})), 16.0);
  EXPECT_DOUBLE_EQ(PackedRate(Bytes({0x01, 0x25})), 12.5);
}

TEST(PackedDecimal, YearsKeepTheirLastTwoCharacters) {
  EXPECT_EQ(PackedYearValue(Bytes({0x01, 0x99, 0x8C})), 1998);
  EXPECT_EQ(PackedYear(Bytes({0x01, 0x99, 0x8C})), "98");
  EXPECT_EQ(PackedYear(Bytes({0x02, 0x00, 0x3C})), "03");
  // A year below 10 still keeps two characters, the first of them a blank.
  EXPECT_EQ(PackedYear(Bytes({0x00, 0x00, 0x5C})), " 5");
  EXPECT_EQ(PackedYear(Bytes({0x00, 0x00, 0x0C})), " 0");
  // The sign of a year is not read.
  EXPECT_EQ(PackedYearValue(Bytes({0x01, 0x99, 0x8D})), 1998);
}

TEST(PackedDecimal, BytesThatAreNotPackedDecodeWithoutFailing) {
  // Bytes that are all 0xFF give 0 instead of failing.
  EXPECT_EQ(PackedNumber(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF})), 0);
  EXPECT_EQ(PackedNumber("ABCDE"), 414243485);  // 0x41 .. 0x45: digits up to the letter
  EXPECT_EQ(PackedYear(Bytes({0xAB, 0xCD, 0xEF})), " 0");
}

TEST(PackedDecimal, FixtureEncodersReadBackExactly) {
  for (std::int64_t value :
       {0LL, 1LL, -1LL, 9LL, 10LL, 2500LL, -150000LL, 999999999LL, -987654321LL, 19980315LL}) {
    // The fixture encoders round trip at widths of 5 and 6 bytes, negative values included.
    EXPECT_EQ(PackedAmount(fixtures::PackDecimal(value, 5)), value);
    EXPECT_EQ(PackedNumber(fixtures::PackDecimal(value, 6)), value);
  }
  for (double rate : {0.0, 4.0, 7.0, 12.0, 16.0, 12.5, 33.3}) {
    EXPECT_DOUBLE_EQ(PackedRate(fixtures::PackRate(rate)), rate);
  }
  EXPECT_EQ(fixtures::PackDecimal(1998, 3), Bytes({0x01, 0x99, 0x8C}));
  EXPECT_EQ(fixtures::PackRate(16), Bytes({0x01, 0x60}));
}

}  // namespace
}  // namespace xfer
