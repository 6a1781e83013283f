#include "store/first_field_by_key.h"

#include <gtest/gtest.h>

#include <string>

namespace xfer {
namespace {

// Records of 12 bytes: a key of two parts (bytes 0-3 and 8-9, 6 bytes long) and a name in bytes
// 4-7, as an index search by the key would answer.
class FirstFieldByKeyTest : public ::testing::Test {
 protected:
  FirstFieldByKeyTest() : names_(KeyLayout{6, {{0, 4}, {8, 2}}}, NameField()) {}

  static TableField NameField() {
    TableField field;
    field.offset = 4;
    field.stored_width = 4;
    return field;
  }

  FirstFieldByKey names_;
};

TEST_F(FirstFieldByKeyTest, AnswersTheFirstRecordAmongEqualKeys) {
  for (const std::string record : {"4300ANA 01  ", "4300LUIS01  ", "4300EVA 02  "}) {
    names_.Add(record.data());
  }
  ASSERT_NE(names_.Find("430001"), nullptr);
  EXPECT_EQ(*names_.Find("430001"), "ANA ");
  EXPECT_EQ(*names_.Find("430002"), "EVA ");
  EXPECT_EQ(names_.Find("430003"), nullptr);
}

TEST_F(FirstFieldByKeyTest, PadsShortKeysWithBlanksAndCutsLongOnes) {
  for (const std::string record : {"43  ANA     ", "4300LUIS01  "}) names_.Add(record.data());
  ASSERT_NE(names_.Find("43"), nullptr);
  EXPECT_EQ(*names_.Find("43"), "ANA ");
  ASSERT_NE(names_.Find("43000199"), nullptr);
  EXPECT_EQ(*names_.Find("43000199"), "LUIS");
  EXPECT_EQ(names_.Find("4300"), nullptr);
}

}  // namespace
}  // namespace xfer
