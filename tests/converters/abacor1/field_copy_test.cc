/*
 * Tests two parts of the Abacor copy. MapFields pairs each target field with a source field.
 * FieldCopy writes a source record into a target record buffer, converting each field by both
 * definitions, and tells whether a record counts as empty. Definitions are built in memory from
 * field lists and loaded into a TableSlot, and records are made from the same lists with
 * AbacorRecord.
 */
#include "converters/abacor1/field_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixtures/abacor1_company.h"
#include "store/codecs.h"
#include "store/table_definition.h"

namespace xfer::abacor1 {
namespace {

using fixtures::AbacorField;

// Loads an in-memory definition of a table named T into a fresh slot, which is returned by value.
TableSlot SlotOf(const std::vector<AbacorField>& fields) {
  TableSlot slot;
  LoadFieldDefinitions(fixtures::AbacorDefinitionBytes("T", fields), "T", "missing", slot);
  return slot;
}

// Text fields of width 4 with the given logical numbers.
std::vector<AbacorField> TextFields(const std::vector<int>& logicals) {
  // Each field is {logical, type, width, name}, with type 0 for text. A logical number of 0 leaves
  // the field unnumbered.
  std::vector<AbacorField> fields;
  for (const int logical : logicals) fields.push_back({logical, 0, 4, "F"});
  return fields;
}

// In the case of {9, 0, 2} against {1, 2}, target 2 matches position 3 and target 1 takes position
// 2, while position 1, numbered 9, stays unused.
TEST(MapFieldsTest, MatchesByLogicalNumberThenTakesTheNextFreeSourceField) {
  const struct {
    const char* what;
    std::vector<int> source;
    std::vector<int> target;
    std::vector<int> expected;
  } cases[] = {
      {"same numbers in another order", {1, 2, 3}, {3, 1, 2}, {3, 1, 2}},
      {"a number the source lacks takes the unnumbered field after",
       {1, 0, 3},
       {1, 5, 3},
       {1, 2, 3}},
      {"the last source field can be taken", {1, 0}, {1, 4}, {1, 2}},
      {"a numbered source field is never taken by position", {1, 7, 3}, {1, 5, 3}, {1, 0, 3}},
      {"position 1 follows the first number the target lacks", {9, 0, 2}, {1, 2}, {2, 3}},
      {"numbers above 40 match too", {41, 1}, {1, 41}, {2, 1}},
      {"a run of missing numbers takes a run of fields", {1, 0, 0, 2}, {1, 6, 7, 2}, {1, 2, 3, 4}},
  };
  // Each expected list gives, for each target field in order, the 1-based position of the source
  // field it takes, or 0 for none. For source {1, 0, 3} and target {1, 5, 3}, number 5 is missing
  // from the source, so it takes position 2, the unnumbered field after the one matched for 1.
  for (const auto& c : cases) {
    EXPECT_EQ(MapFields(SlotOf(TextFields(c.source)), SlotOf(TextFields(c.target))), c.expected)
        << c.what;
  }
}

TEST(FieldCopyTest, ConvertsEachFieldByTheTypesOfBothDefinitions) {
  const TableSlot source = SlotOf({{1, 0, 5, "Cuenta"},
                                   {2, 0, 8, "Titulo"},
                                   {3, 3, 0, "Doble"},
                                   {4, 1, 0, "Entero"},
                                   {5, 3, 0, "Importe"},
                                   {6, 0, 8, "Numero"},
                                   {7, 5, 6, "Fecha"},
                                   {8, 5, 6, "Fecha2"},
                                   {9, 5, 6, "Fecha3"},
                                   {10, 5, 6, "Fecha4"}});
  const TableSlot target = SlotOf({{1, 0, 8, "Cuenta"},
                                   {2, 0, 3, "Titulo"},
                                   {3, 2, 0, "Simple"},
                                   {4, 3, 0, "Doble"},
                                   {5, 0, 10, "Texto"},
                                   {6, 3, 0, "Doble"},
                                   {7, 5, 6, "Fecha"},
                                   {8, 5, 6, "Fecha2"},
                                   {9, 5, 6, "Fecha3"},
                                   {10, 5, 6, "Fecha4"},
                                   {11, 3, 0, "SinOrigen"},
                                   {12, 0, 4, "SinOrigen"}});
  const std::string record = fixtures::AbacorRecord({{1, 0, 5, ""},
                                                     {2, 0, 8, ""},
                                                     {3, 3, 0, ""},
                                                     {4, 1, 0, ""},
                                                     {5, 3, 0, ""},
                                                     {6, 0, 8, ""},
                                                     {7, 5, 6, ""},
                                                     {8, 5, 6, ""},
                                                     {9, 5, 6, ""},
                                                     {10, 5, 6, ""}},
                                                    {{1, "430"},
                                                     {2, "Clientes"},
                                                     {3, "1.5"},
                                                     {4, "-7"},
                                                     {5, "1234.5"},
                                                     {6, "12.5xyz"},
                                                     {7, "970102"},
                                                     {8, "030102"},
                                                     {9, "000000"},
                                                     {10, "A30102"}});
  // The target buffer starts zero-filled at the target record length, and Copy fills it.
  std::string built(static_cast<std::size_t>(target.record_length), '\0');
  FieldCopy(source, target, "80").Copy(record, built.data());
  // Reads a target field by position, as its stored bytes.
  const auto field = [&](int position) {
    const TableField& f = target.Field(position);
    return built.substr(static_cast<std::size_t>(f.offset),
                        static_cast<std::size_t>(f.stored_width));
  };
  // Text is padded with spaces when widened (width 5 to 8) and cut when narrowed ("Clientes" to
  // "Cli").
  EXPECT_EQ(field(1), "430     ");
  EXPECT_EQ(field(2), "Cli");
  // Numbers change type: double 1.5 becomes a single, the Entero -7 becomes a double, 1234.5
  // becomes text padded to 10, and the text "12.5xyz" becomes the double 12.5 taken from its
  // leading number.
  EXPECT_EQ(UnpackSingle(field(3)), 1.5f);
  EXPECT_EQ(UnpackDouble(field(4)), -7.0);
  EXPECT_EQ(field(5), "1234.5    ");
  EXPECT_EQ(UnpackDouble(field(6)), 12.5);
  EXPECT_EQ(field(7), "970102");
  // With "80", the date "030102" is written as "A30102", while "970102", "000000" and "A30102"
  // stay as they are.
  EXPECT_EQ(field(8), "A30102");
  EXPECT_EQ(field(9), "000000");
  EXPECT_EQ(field(10), "A30102");
  // Target fields with no source are blank: the double field holds its 8 stored bytes as spaces
  // and the text field holds 4 spaces.
  EXPECT_EQ(field(11), std::string(8, ' '));
  EXPECT_EQ(field(12), "    ");
}

TEST(FieldCopyTest, ARecordIsEmptyWhenItsFirstMappedFieldReadsAsZero) {
  const std::vector<AbacorField> text_lead = {{1, 0, 6, "Clave"}, {2, 0, 4, "Resto"}};
  const TableSlot text_slot = SlotOf(text_lead);
  const FieldCopy by_text(text_slot, text_slot, "80");
  const struct {
    const char* lead;
    bool empty;
  } cases[] = {{"", true},     {"000", true},     {"0.00", true},    {"ABC", true},
               {"430", false}, {"A30115", false}, {"970115", false}, {" 7", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(by_text.IsEmpty(fixtures::AbacorRecord(text_lead, {{1, c.lead}, {2, "x"}})), c.empty)
        << "\"" << c.lead << "\"";
  }
  std::string zeros(static_cast<std::size_t>(text_slot.record_length), '\0');
  EXPECT_TRUE(by_text.IsEmpty(zeros));

  const std::vector<AbacorField> number_lead = {{1, 4, 0, "Numero"}};
  const TableSlot number_slot = SlotOf(number_lead);
  const FieldCopy by_number(number_slot, number_slot, "80");
  // For a numeric first field the value decides: 0 is empty and 12 is not.
  EXPECT_TRUE(by_number.IsEmpty(fixtures::AbacorRecord(number_lead, {{1, "0"}})));
  EXPECT_FALSE(by_number.IsEmpty(fixtures::AbacorRecord(number_lead, {{1, "12"}})));
}

}  // namespace
}  // namespace xfer::abacor1
