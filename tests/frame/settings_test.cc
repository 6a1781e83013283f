/*
 * Tests the settings store against a real file under a fresh temporary folder. Each test reads and
 * writes through ReadSetting, WriteSetting and DeleteSettingSection and, where it matters, checks
 * the file's exact text. Names and sections match in any letter case. A section name becomes a
 * bracketed heading under SOFTWARE\RMX\Tabulon\, and an empty section means Settings. A file that
 * is malformed, unreadable or cannot be written stops the program with a StopProgram.
 */
#include "frame/settings.h"

#include <gtest/gtest.h>

#include "fixtures/scoped_settings.h"
#include "fixtures/temp_folder.h"
#include "store/stop_program.h"

namespace xfer {
namespace {

using fixtures::TempFolder;

class SettingsTest : public ::testing::Test {
 protected:
  // The file sits in a "sub" folder that does not exist at first, so the first write has to create
  // that folder.
  std::string file() const { return (folder_.path() / "sub" / "settings.ini").string(); }

  TempFolder folder_;
  // This member is declared after folder_ and so is initialised after it, which file() needs
  // because it reads folder_'s path.
  fixtures::ScopedSettings settings_{file()};
};

TEST_F(SettingsTest, UsesTheFileNamedByTheEnvironment) {
  EXPECT_EQ(SettingsFile().string(), file());
}

TEST_F(SettingsTest, MissingFileAndValueReadAsFallback) {
  // No file exists yet. A missing value reads as the fallback given as the third argument, which
  // is empty when left out.
  EXPECT_EQ(ReadSetting("Datos_dir"), "");
  EXPECT_EQ(ReadSetting("Datos_dir", "", "/x"), "/x");
}

TEST_F(SettingsTest, RoundTripWithNamesInAnyCase) {
  WriteSetting("Datos_dir", "/datos/");
  WriteSetting("DIRECTORY", "/programa/");
  // Blanks at both ends must survive the round trip, so the file stores this value in double
  // quotes.
  WriteSetting("Directory", " two ends blank ", "Abacor");
  struct Case {
    const char* name;
    const char* section;
    const char* expected;
  };
  // An empty section and "settings" both reach the default section. A name written in one section
  // reads as empty in another.
  const Case cases[] = {
      {"Datos_dir", "", "/datos/"},
      {"DATOS_DIR", "", "/datos/"},
      {"datos_dir", "settings", "/datos/"},
      {"Directory", "", "/programa/"},
      {"directory", "ABACOR", " two ends blank "},
      {"Datos_dir", "Abacor", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadSetting(c.name, c.section), c.expected) << c.name << " in " << c.section;
  }
  // A second write in another case replaces the value, it does not add a second one.
  WriteSetting("DATOS_DIR", "/otros/");
  EXPECT_EQ(ReadSetting("Datos_dir"), "/otros/");
  // Sections appear in the order of their first write, with a blank line between them and LF line
  // ends. A key keeps the letter case of its first write even when a later write uses another
  // case.
  EXPECT_EQ(folder_.Read("sub/settings.ini"),
            "[SOFTWARE\\RMX\\Tabulon\\Settings\\]\n"
            "Datos_dir=/otros/\n"
            "DIRECTORY=/programa/\n"
            "\n"
            "[SOFTWARE\\RMX\\Tabulon\\Abacor\\]\n"
            "Directory=\" two ends blank \"\n");
}

TEST_F(SettingsTest, ReadsAHandWrittenFileAndKeepsItsComments) {
  // A hand-written file with CRLF line ends, a comment line, a lower-case heading and blanks
  // around the key and value.
  folder_.Write("sub/settings.ini",
                "; Tabulon\r\n[software\\rmx\\tabulon\\settings\\]\r\n  datos_dir = /d/  \r\n");
  EXPECT_EQ(ReadSetting("Datos_dir"), "/d/");
  WriteSetting("Directory", "/p/");
  // The rewrite keeps the comment and the existing lines as they were, turns CRLF into LF, and
  // appends the new key at the end of its section.
  EXPECT_EQ(
      folder_.Read("sub/settings.ini"),
      "; Tabulon\n[software\\rmx\\tabulon\\settings\\]\n  datos_dir = /d/  \nDirectory=/p/\n");
}

TEST_F(SettingsTest, DeleteSectionRemovesOnlyThatSection) {
  WriteSetting("Datos_dir", "/d/");
  WriteSetting("Entry", "1", "Uninstall");
  // The section name matches in any case. Deleting a section that is absent is no error.
  DeleteSettingSection("uninstall");
  DeleteSettingSection("Missing");
  EXPECT_EQ(ReadSetting("Entry", "Uninstall"), "");
  EXPECT_EQ(ReadSetting("Datos_dir"), "/d/");
}

TEST_F(SettingsTest, MalformedOrUnreadableFileStopsNamingTheFile) {
  // The first text has a key before any heading; the second has a line without '='.
  const std::string bad[] = {"Datos_dir=/d/\n",
                             "[SOFTWARE\\RMX\\Tabulon\\Settings\\]\nno equals\n"};
  for (const std::string& text : bad) {
    folder_.Write("sub/settings.ini", text);
    try {
      ReadSetting("Datos_dir");
      ADD_FAILURE() << "no error for " << text;
    } catch (const StopProgram& stop) {
      EXPECT_NE(std::string(stop.what()).find(file()), std::string::npos) << stop.what();
    }
    // Writing refuses the same file and leaves its bytes untouched.
    EXPECT_THROW(WriteSetting("Datos_dir", "/x/"), StopProgram);
    EXPECT_EQ(folder_.Read("sub/settings.ini"), text) << "a malformed file is never overwritten";
  }
  std::filesystem::remove(file());
  // A folder where the file should be makes even a read fail.
  std::filesystem::create_directory(file());
  EXPECT_THROW(ReadSetting("Datos_dir"), StopProgram);
}

TEST_F(SettingsTest, WriteFailureStopsWithTheSubKeyMessage) {
  // A file named "sub" keeps the settings folder from being created.
  folder_.Write("sub", "a file where the folder should be");
  try {
    WriteSetting("Datos_dir", "/d/");
    FAIL();
  } catch (const StopProgram& stop) {
    // The message is fixed text, with a carriage return between its two sentences.
    EXPECT_STREQ(stop.what(), "Unable to Create/Open SubKey.\rTabulon will now abort.");
  }
}

TEST_F(SettingsTest, ValueWithALineBreakIsRefused) {
  EXPECT_THROW(WriteSetting("Datos_dir", "a\nb"), StopProgram);
  // The refused write left nothing behind, so the value still reads as empty.
  EXPECT_EQ(ReadSetting("Datos_dir"), "");
}

}  // namespace
}  // namespace xfer
