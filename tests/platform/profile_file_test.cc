/*
 * Tests ProfileFile against the Windows profile reader's rules. Section and key names match in any
 * case, spaces around a value are cut, and surrounding quotes are removed. Lines without an equals
 * sign are skipped, and a section header repeated in another case continues the same section.
 * Missing sections, keys or files give the default.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include "fixtures/temp_folder.h"
#include "platform/paths.h"

namespace xfer {
namespace {

using fixtures::TempFolder;

TEST(ProfileFile, GetStringLikeTheWindowsReader) {
  TempFolder folder;
  folder.Write("WIN.INI",
               "; for 16-bit app support\r\n"
               "[fonts]\r\n"
               "[intl]\r\n"
               "iCurrDigits=2\r\n"
               "sDecimal = , \r\n"
               "a line the reader skips\r\n"
               "[Abacor]\r\n"
               "DIRECTORY=\"C:\\Abacor\\\"\r\n"
               "Datos_dir=C:\\Abacor\\DATOS\\\r\n"
               "Empty=\r\n"
               "[abacor]\r\n"
               "Extra=second section\r\n");
  const ProfileFile profile(folder.path() / "win.ini");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  // An empty value comes back empty, not as the default; the default appears only when the key or
  // the section is absent.
  const Case cases[] = {
      {"intl", "icurrdigits", "2"},
      {"INTL", "sDecimal", ","},
      {"Abacor", "Directory", "C:\\Abacor\\"},
      {"abacor", "DATOS_DIR", "C:\\Abacor\\DATOS\\"},
      {"Abacor", "Empty", ""},
      {"Abacor", "Extra", "second section"},
      {"Abacor", "Missing", "default"},
      {"Missing", "iCurrDigits", "default"},
      {"fonts", "iCurrDigits", "default"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(profile.GetString(c.section, c.key, "default"), c.expected)
        << c.section << "/" << c.key;
  }
}

TEST(ProfileFile, MissingFileGivesTheDefaultAndIsNotCreated) {
  TempFolder folder;
  EXPECT_EQ(GetProfileString(folder.path() / "WIN.INI", "intl", "iCurrDigits", "0"), "0");
  // Reading must not create the file, so the folder stays empty.
  EXPECT_TRUE(ListFolder(folder.path()).empty());
}

}  // namespace
}  // namespace xfer
