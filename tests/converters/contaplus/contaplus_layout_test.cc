/*
 * Tests LocateContaPlusCompany. Given the ContaPlus folder, a company code, its Tabulon code and
 * whether subfolders are tried first, it finds that company's tables. Each case writes empty files
 * under a temporary folder. It then checks the folder returned, the table-name suffix and the
 * subfolder flag, or checks that nothing was found.
 */
#include "converters/contaplus/contaplus_layout.h"

#include <gtest/gtest.h>

#include "fixtures/temp_folder.h"

namespace xfer::contaplus {
namespace {

namespace fs = std::filesystem;
using fixtures::TempFolder;

struct Case {
  const char* what;
  std::vector<const char*> files;  // below the temporary folder; the ContaPlus folder is "cp"
  const char* code;
  const char* tabulon;
  // Set in the version 7 cases; a flat company is still found with it set.
  bool subfolder_first;
  const char* folder;  // expected, relative to the temporary folder; null: not found
  const char* suffix;
};

TEST(ContaPlusLayoutTest, FindsEachCompanyOnItsOwn) {
  // Company 00 is found in EMP00 and also in EMP99, the folder named after its Tabulon code 99.
  const Case cases[] = {
      {"flat", {"cp/CTA01.DBF"}, "01", "01", false, "cp", "01"},
      {"flat, names in lower case", {"cp/cta01.dbf"}, "01", "01", false, "cp", "01"},
      {"subfolder with suffix", {"cp/EMP01/SUBCTA01.DBF"}, "01", "01", false, "cp/EMP01", "01"},
      {"subfolder without suffix", {"cp/EMP01/SUBCTA.DBF"}, "01", "01", false, "cp/EMP01", ""},
      {"subfolder beside the folder", {"EMP01/SUBCTA.DBF"}, "01", "01", false, "EMP01", ""},
      {"version 7 box", {"cp/EMP01/SUBCTA.DBF"}, "01", "01", true, "cp/EMP01", ""},
      {"version 7 box over a flat company", {"cp/CTA01.DBF"}, "01", "01", true, "cp", "01"},
      {"company 00 in EMP00", {"cp/EMP00/SUBCTA.DBF"}, "00", "99", false, "cp/EMP00", ""},
      {"company 00 in EMP99", {"cp/EMP99/SUBCTA.DBF"}, "00", "99", false, "cp/EMP99", ""},
      {"another company's tables",
       {"cp/CTA02.DBF", "cp/EMP02/SUBCTA.DBF"},
       "01",
       "01",
       false,
       nullptr,
       ""},
      {"a subfolder without SUBCTA", {"cp/EMP01/CTA.DBF"}, "01", "01", false, nullptr, ""},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    fs::create_directories(folder.path() / "cp");
    for (const char* file : c.files) folder.Write(file, "");
    const auto files =
        LocateContaPlusCompany(folder.path() / "cp", c.code, c.tabulon, c.subfolder_first);
    // A null expected folder means the company must not be found, even when another company's
    // tables exist.
    if (c.folder == nullptr) {
      EXPECT_FALSE(files) << c.what;
      continue;
    }
    ASSERT_TRUE(files) << c.what;
    EXPECT_EQ(fs::relative(files->folder, folder.path()), fs::path(c.folder)) << c.what;
    EXPECT_EQ(files->suffix, c.suffix) << c.what;
    // Any result folder other than cp counts as a subfolder, including EMP01 beside cp.
    EXPECT_EQ(files->subfolder, std::string(c.folder) != "cp") << c.what;
  }
}

TEST(ContaPlusLayoutTest, FolderGivenWithFinalSeparator) {
  TempFolder folder;
  folder.Write("EMP03/SUBCTA.DBF", "");
  fs::create_directories(folder.path() / "cp");
  // A trailing separator on the folder must not stop the search from finding EMP03 beside cp.
  const auto files =
      LocateContaPlusCompany((folder.path() / "cp").string() + "/", "03", "03", false);
  ASSERT_TRUE(files);
  EXPECT_EQ(files->folder, folder.path() / "EMP03");
  // Table adds .DBF and the empty suffix to the name inside the company's folder.
  EXPECT_EQ(files->Table("DIARIO"), folder.path() / "EMP03" / "DIARIO.DBF");
}

}  // namespace
}  // namespace xfer::contaplus
