/*
 * Pins the byte layouts the store reads and writes. IEEE doubles, singles, 32-bit and 16-bit
 * integers are packed little-endian to their exact widths, and the Microsoft binary format for
 * doubles is decoded. Also covered are six-character stored dates with a century letter,
 * zero-padded numbers, DOS-code-page text, and Windows-1252 to UTF-8. Unpacking reads only the
 * first bytes of its width, and the B helper spells bytes as numbers.
 */
#include "store/codecs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "store/text_encoding.h"

namespace xfer {
namespace {

// Builds a byte string from small integers, so cases can hold NUL and high bytes without escapes
// that would cut a literal or merge with following hex digits.
std::string B(std::initializer_list<int> bytes) {
  std::string text;
  for (int b : bytes) text += static_cast<char>(b);
  return text;
}

TEST(Codecs, PackDoubleOfOne) {
  // 1.0 is 0x3FF0000000000000 as an IEEE double; written low byte first it becomes six zero bytes,
  // then F0 and 3F. The explicit length of 8 keeps the leading NULs in the string.
  EXPECT_EQ(PackDouble(1.0), std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8));
  EXPECT_EQ(UnpackDouble(PackDouble(1.0)), 1.0);
}

TEST(Codecs, NumbersAreLittleEndianOfTheirExactWidth) {
  EXPECT_EQ(PackDouble(-2.5), B({0, 0, 0, 0, 0, 0, 0x04, 0xC0}));
  EXPECT_EQ(PackSingle(1.0f), B({0, 0, 0x80, 0x3F}));
  EXPECT_EQ(PackSingle(-0.5f), B({0, 0, 0, 0xBF}));
  EXPECT_EQ(PackLong(-1), B({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(PackLong(0x12345678), B({0x78, 0x56, 0x34, 0x12}));
  // The minimum value has only its sign bit set, which lands in the last byte.
  EXPECT_EQ(PackLong(std::numeric_limits<std::int32_t>::min()), B({0, 0, 0, 0x80}));
  EXPECT_EQ(PackInteger(1), B({1, 0}));
  EXPECT_EQ(PackInteger(-2), B({0xFE, 0xFF}));
  EXPECT_EQ(PackInteger(0), B({0, 0}));
  EXPECT_EQ(UnpackInteger(B({1, 0})), 1);
  // 0x8000 read as a signed 16-bit value is the most negative one, -32768.
  EXPECT_EQ(UnpackInteger(B({0x00, 0x80})), -32768);
  EXPECT_EQ(UnpackLong(B({0xFE, 0xFF, 0xFF, 0x7F})), 0x7FFFFFFE);
}

TEST(Codecs, UnpackReadsOnlyTheFirstBytesOfItsWidth) {
  // The two extra bytes would make the value negative if they were read, so getting 7 shows they
  // are ignored.
  EXPECT_EQ(UnpackInteger(B({7, 0, 0xFF, 0xFF})), 7);
  EXPECT_EQ(UnpackLong(PackLong(-5) + "tail"), -5);
  EXPECT_EQ(UnpackSingle(PackSingle(3.25f) + "x"), 3.25f);
  EXPECT_EQ(UnpackDouble(PackDouble(1234.5678) + "xyz"), 1234.5678);
}

TEST(Codecs, PackedNumbersRoundTrip) {
  for (double value : {0.0, -0.0, 1e-300, -123456789.125, 1e300}) {
    EXPECT_EQ(UnpackDouble(PackDouble(value)), value);
    // The sign check catches -0.0, which compares equal to 0.0 and would pass the first check even
    // with its sign lost.
    EXPECT_EQ(std::signbit(UnpackDouble(PackDouble(value))), std::signbit(value));
  }
  for (float value : {0.0f, 0.1f, -65504.5f}) EXPECT_EQ(UnpackSingle(PackSingle(value)), value);
  for (std::int32_t value : {0, 1, -1, 100000, std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_EQ(UnpackLong(PackLong(value)), value);
  }
  for (std::int16_t value : {0, 1, -1, 32767, -32768}) {
    EXPECT_EQ(UnpackInteger(PackInteger(value)), value);
  }
}

// The last byte is the exponent with a bias of 128. Byte 6 holds the sign in its top bit and the
// highest mantissa bits, and a 0.5 is implied ahead of the fraction. For 10.0, exponent 0x84 gives
// 2 to the 4, and 0x20 adds 0.125 to the implied 0.5, so 0.625 times 16 gives 10.
TEST(MbfToDouble, SignExponentAndEveryFractionBit) {
  struct Case {
    std::string bytes;
    double value;
  };
  const Case cases[] = {
      {B({0, 0, 0, 0, 0, 0, 0x00, 0x81}), 1.0},
      {B({0, 0, 0, 0, 0, 0, 0x80, 0x81}), -1.0},
      {B({0, 0, 0, 0, 0, 0, 0x00, 0x80}), 0.5},
      {B({0, 0, 0, 0, 0, 0, 0x20, 0x84}), 10.0},
      {B({0, 0, 0, 0, 0, 0, 0xA0, 0x84}), -10.0},
      {B({0, 0, 0, 0, 0, 0, 0x7F, 0x81}), 2.0 - std::ldexp(1.0, -7)},
      // The lowest bits of the mantissa reach the fraction: b0 bit 3 is its last bit.
      {B({0x08, 0, 0, 0, 0, 0, 0, 0x81}), 1.0 + std::ldexp(1.0, -52)},
      {B({0x00, 0x01, 0, 0, 0, 0, 0, 0x81}), 1.0 + std::ldexp(1.0, -47)},
      {B({0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x81}), 2.0 - std::ldexp(1.0, -52)},
      // Bits below the 52 the double holds are dropped.
      {B({0x07, 0, 0, 0, 0, 0, 0, 0x81}), 1.0},
      {B({0, 0, 0, 0, 0, 0, 0x00, 0xFF}), std::ldexp(1.0, 126)},
      {B({0, 0, 0, 0, 0, 0, 0x00, 0x01}), std::ldexp(1.0, -128)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MbfToDouble(c.bytes), c.value) << c.value;
  }
}

// A zero exponent gives +0.0 even with the sign bit set, so no negative zero comes out.
TEST(MbfToDouble, ExponentZeroIsZeroWhateverTheOtherBytes) {
  for (const std::string& bytes : {B({0, 0, 0, 0, 0, 0, 0, 0}), B({1, 2, 3, 4, 5, 6, 0x80, 0}),
                                   B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0})}) {
    EXPECT_EQ(MbfToDouble(bytes), 0.0);
    EXPECT_FALSE(std::signbit(MbfToDouble(bytes)));
  }
}

// Gives the first two digits of the current year, 20 for any year from 2000 to 2099, for the
// nine-character case that takes its century from the clock.
std::string ThisCentury() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::to_string((local.tm_year + 1900) / 100);
}

// The input length picks the conversion. Six characters are a stored date, shown day first with
// the century letter read as its digit, so A3 shows as 03. Eight characters turn DD/MM/YY into
// stored form: a year below the pivot becomes 20xx and its tens digit a letter counting from A for
// 0, so 79 with pivot 80 gives H9. Seven characters never get a letter.
TEST(DateText, EveryLengthAndBothPivots) {
  struct Case {
    std::string text;
    char sep;
    std::string pivot;
    std::string expected;
  };
  const std::string nul(1, '\0');
  // Nine characters (with a trailing blank) and ten give month-first display text, the
  // nine-character form borrowing the current century. Any other length gives ERROR, and a NUL
  // separator is written as given.
  const Case cases[] = {
      // 6: stored form to display form.
      {"950115", '/', "80", "15/01/95"},
      {"A30115", '/', "80", "15/01/03"},
      {"B51231", '-', "80", "31-12-15"},
      {"030115", '/', "80", "15/01/03"},
      {std::string(6, '\0'), '/', "80", "00/00/00"},
      {"950115", '\0', "80", "15" + nul + "01" + nul + "95"},
      // 7: D/MM/YY to stored form, no century letter.
      {"5/01/95", '/', "80", "950105"},
      {"5/01/03", '/', "80", "030105"},
      // 8: DD/MM/YY to stored form, the century letter below the pivot.
      {"15/01/03", '/', "80", "A30115"},
      {"15/01/95", '/', "80", "950115"},
      {"15/01/79", '/', "80", "H90115"},
      {"15/01/80", '/', "80", "800115"},
      {"15/01/00", '/', "80", "A00115"},
      {"15/01/29", '/', "30", "C90115"},
      {"15/01/30", '/', "30", "300115"},
      {"15/01/79", '/', "30", "790115"},
      // 9 and 10: month-first display texts.
      {"15/01/03 ", '/', "80", "01/15/" + ThisCentury() + "03"},
      {"15/01/2003", '/', "80", "01/15/03"},
      {"15/01/1998", '.', "30", "01.15.98"},
      // Any other length.
      {"", '/', "80", "ERROR"},
      {"1/1/3", '/', "80", "ERROR"},
      {"15/01/20031", '/', "80", "ERROR"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateText(c.text, c.sep, c.pivot), c.expected) << c.text << " pivot " << c.pivot;
  }
}

TEST(DateText, TwiceOnAStoredDateAddsTheCenturyLetter) {
  // The display form of a stored date is eight characters, so converting it back goes through the
  // pivot and restores the letter for 03. 95, above the pivot, stays plain.
  EXPECT_EQ(DateText(DateText("030115", '/'), '/'), "A30115");
  EXPECT_EQ(DateText(DateText("950115", '/'), '/'), "950115");
  EXPECT_EQ(DateText("15/01/03"), "A30115") << "the pivot is 80 by default";
}

TEST(StoredDate, CenturyLetterFrom2000On) {
  // Years from 2000 on take a letter for the tens digit; earlier years, 1900 included, keep the
  // plain two-digit year.
  EXPECT_EQ(StoredDate(1999, 12, 31), "991231");
  EXPECT_EQ(StoredDate(2000, 1, 1), "A00101");
  EXPECT_EQ(StoredDate(2003, 1, 15), "A30115");
  EXPECT_EQ(StoredDate(2015, 2, 9), "B50209");
  EXPECT_EQ(StoredDate(1900, 6, 30), "000630");
}

TEST(ZeroPadded, KeepsTheLastDigitsOfItsWidth) {
  struct Case {
    std::int64_t number;
    int width;
    std::string expected;
  };
  // Numbers wider than the field keep their lowest digits: 1234567 in 6 gives 234567, and 1000000
  // gives all zeros. A width of 0 gives an empty string.
  const Case cases[] = {
      {0, 10, "0000000000"},
      {1, 10, "0000000001"},
      {42, 6, "000042"},
      {999999, 6, "999999"},
      {1000000, 6, "000000"},
      {1234567, 6, "234567"},
      {7, 1, "7"},
      {123, 0, ""},
      {9223372036854775807, 3, "807"},
      {123456789012, 10, "3456789012"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZeroPadded(c.number, c.width), c.expected) << c.number << " in " << c.width;
  }
}

TEST(DosToWindowsText, MapsTheSpanishLettersAndBlanksTheRest) {
  const int table[][2] = {{128, 199}, {129, 252}, {130, 233}, {135, 231}, {144, 201},
                          {154, 220}, {160, 225}, {161, 237}, {162, 243}, {163, 250},
                          {164, 241}, {165, 209}, {166, 170}, {167, 186}};
  // Every byte value is checked. 32 to 127 pass through, the listed codes take their mapped value,
  // and every other byte, tab and NUL included, becomes a space.
  for (int code = 0; code < 256; ++code) {
    int expected = (code >= 32 && code <= 127) ? code : ' ';
    for (const auto& pair : table) {
      if (pair[0] == code) expected = pair[1];
    }
    EXPECT_EQ(DosToWindowsText(B({code})), B({expected})) << code;
  }
  EXPECT_EQ(DosToWindowsText(B({'a', 164, 'o'})), "a\xF1o");
  EXPECT_EQ(DosToWindowsText(std::string("\tIVA\0", 5)), " IVA ");
}

TEST(TextEncoding, EveryWindows1252ByteRoundTripsThroughUtf8) {
  std::string all;
  // All 256 byte values, including those with no assigned character in Windows-1252, must survive
  // the trip to UTF-8 and back.
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(TextEncoding, Cases) {
  struct Case {
    std::string cp1252;
    std::string utf8;
  };
  const Case both_ways[] = {
      {"a\xF1o", "año"},
      {"Conversi\xF3n terminada", "Conversión terminada"},
      {"\x80 100", "€ 100"},
      {"\xAA\xBA", "ªº"},
      {"\x93"
       "x"
       "\x94",
       "“x”"},
  };
  for (const Case& c : both_ways) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
  }
  // A character Windows-1252 cannot hold becomes one question mark per character, not per byte, as
  // the four-byte emoji shows.
  EXPECT_EQ(Utf8ToCp1252("漢字"), "??");
  EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");
  EXPECT_EQ(Utf8ToCp1252("\xC3"), "\xC3") << "a cut sequence is taken as Windows-1252";
  // Bytes that do not form valid UTF-8 are kept unchanged as Windows-1252 bytes.
  EXPECT_EQ(Utf8ToCp1252("\xE9t\xE9"), "\xE9t\xE9");
}

}  // namespace
}  // namespace xfer
