/*
 * Tests VatRevision, which edits an IVA01 record in place. When the VAT amount is zero, it works
 * out the surcharge from base and rate, rounded to the given decimals, and sets the VAT to the
 * total less base less surcharge. An empty or all-zero second date takes the first date.
 */
#include "converters/abacor1/vat_revision.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/abacor1_company.h"
#include "store/codecs.h"
#include "store/table_definition.h"

namespace xfer::abacor1 {
namespace {

TEST(VatRevisionTest, WorksOutAMissingVatAmountAndSecondDate) {
  const std::vector<fixtures::AbacorField> fields = {
      {6, 3, 0, "Base"},      {11, 5, 6, "Fecha"},   {14, 2, 0, "PorcRe"}, {15, 3, 0, "Total"},
      {17, 3, 0, "CuotaIva"}, {18, 3, 0, "CuotaRe"}, {21, 5, 6, "Fecha2"}};
  TableSlot iva01;
  LoadFieldDefinitions(fixtures::AbacorDefinitionBytes("IVA01", fields), "IVA01", "missing", iva01);
  // With base 33.33 and rate 5.2, the surcharge is 1.733…, so it is 1.73 at two decimals and 2 at
  // none; the VAT is what remains of 40. When a VAT of 15 is given, the surcharge stays 0 despite
  // a rate of 4.
  const struct {
    const char* what;
    const char* base;
    const char* total;
    const char* vat;
    const char* rate;
    int digits;
    const char* second_date;
    double expected_vat;
    double expected_surcharge;
    std::string expected_second_date;
  } cases[] = {
      {"no surcharge", "100", "116", "0", "0", 0, "", 16, 0, "970502"},
      {"surcharge of 4 percent", "100", "116", "0", "4", 0, "000000", 12, 4, "970502"},
      {"surcharge rounded to the currency decimals", "33.33", "40", "0", "5.2", 2, "970601",
       40 - (33.33 + 1.73), 1.73, "970601"},
      {"surcharge rounded to whole units", "33.33", "40", "0", "5.2", 0, "970601", 40 - 35.33, 2,
       "970601"},
      {"a VAT amount given stays", "100", "116", "15", "4", 0, "970601", 15, 0, "970601"},
  };
  for (const auto& c : cases) {
    std::string record = fixtures::AbacorRecord(fields, {{6, c.base},
                                                         {11, "970502"},
                                                         {14, c.rate},
                                                         {15, c.total},
                                                         {17, c.vat},
                                                         {18, "0"},
                                                         {21, c.second_date}});
    // Revise changes the record buffer itself, which is then read back field by field through the
    // definition.
    VatRevision(iva01, c.digits).Revise(record.data());
    const auto field = [&](int logical) {
      const TableField& f = iva01.Logical(logical);
      return record.substr(static_cast<std::size_t>(f.offset),
                           static_cast<std::size_t>(f.stored_width));
    };
    EXPECT_DOUBLE_EQ(UnpackDouble(field(17)), c.expected_vat) << c.what;
    EXPECT_DOUBLE_EQ(UnpackDouble(field(18)), c.expected_surcharge) << c.what;
    EXPECT_EQ(field(21), c.expected_second_date) << c.what;
  }
}

}  // namespace
}  // namespace xfer::abacor1
