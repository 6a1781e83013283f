/*
 * Checks that VatRateTable reads its records from a folder, maps rates to two-digit codes counted
 * from 01 in file order with "00" for no match, and writes the table back. The bundled tabulon
 * folder holds 20 entries, for example. An empty folder, or a file ending in a partial record,
 * yields only its whole records.
 */
#include "store/vat_rate_table.h"

#include <gtest/gtest.h>

#include "fixtures/temp_folder.h"
#include "store/codecs.h"

namespace xfer {
namespace {

TEST(VatRateTable, BundledTypesAreFoundByTheirRates) {
  const VatRateTable table = VatRateTable::Read(std::filesystem::path(XFER_SOURCE_DIR) / "tabulon");
  ASSERT_EQ(table.entries.size(), 20u);
  EXPECT_EQ(table.FindByRate(16), "04");
  EXPECT_EQ(table.FindByRate(0), "01");
  EXPECT_EQ(table.FindByRates(16, 4), "07");
  EXPECT_EQ(table.FindByRates(4, 0.5), "05");
  EXPECT_EQ(table.FindByRate(21), "00");
  EXPECT_EQ(table.FindByRates(16, 1), "00");
  EXPECT_EQ(table.entries[3].description, "IVA 16%");
}

TEST(VatRateTable, MissingOrShortFilesMatchOnlyWhatTheyHold) {
  fixtures::TempFolder folder;
  EXPECT_EQ(VatRateTable::Read(folder.path()).FindByRate(0), "00");

  const std::string record =
      std::string("IVA 21%") + std::string(18, ' ') + PackSingle(21) + PackSingle(0);
  // One 33-byte record followed by 20 stray bytes, so reading keeps exactly one entry.
  folder.Write("iva03.qxf", record + record.substr(0, 20));
  const VatRateTable table = VatRateTable::Read(folder.path());
  EXPECT_EQ(table.entries.size(), 1u);
  EXPECT_EQ(table.FindByRate(21), "01");

  table.Write(folder.path());  // replaces iva03.qxf, whatever the case of its name
  EXPECT_EQ(folder.Read("iva03.qxf").size(), 20 * VatRateTable::kRecordSize);
  EXPECT_EQ(folder.Read("iva03.qxf").substr(0, 33), record);
  // Write filled records 2 to 20 with empty entries of rate 0, so the first of them, code 02, now
  // matches.
  EXPECT_EQ(VatRateTable::Read(folder.path()).FindByRate(0), "02");  // the empty entries
}

}  // namespace
}  // namespace xfer
