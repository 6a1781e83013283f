/*
 * Covers case-insensitive path handling. ResolvePath walks each component and takes the entry on
 * disk whose name matches regardless of ASCII case, keeping the given spelling where nothing
 * exists. FileExists, FindEntry and CreateEmptyFile rely on the same matching. SourceFile reads
 * through that resolution and must leave the disk unchanged when the file is absent.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include "fixtures/temp_folder.h"
#include "platform/source_file.h"

namespace xfer {
namespace {

using fixtures::TempFolder;
namespace fs = std::filesystem;

TEST(Paths, OneFileWhateverTheCaseOfItsName) {
  TempFolder folder;
  folder.Write("Datos/PLANC01.QXd", "planc");
  for (const char* name : {"Datos/PLANC01.QXd", "datos/planc01.qxd", "DATOS/Planc01.QXd"}) {
    // All three spellings resolve to the spelling on disk, for the folder as well as for the file.
    EXPECT_EQ(ResolvePath(folder.path() / name), folder.path() / "Datos" / "PLANC01.QXd") << name;
    EXPECT_TRUE(FileExists(folder.path() / name)) << name;
  }
  EXPECT_EQ(FindEntry(folder.path() / "Datos", "planc01.QXD"),
            folder.path() / "Datos" / "PLANC01.QXd");
  EXPECT_FALSE(FileExists(folder.path() / "datos"));  // a folder is not a file
  EXPECT_FALSE(FileExists(folder.path() / "datos" / "planc02.qxd"));
}

TEST(Paths, MissingComponentsAreKeptAsGiven) {
  TempFolder folder;
  folder.Write("Datos/x", "");
  // DATOS matches an existing folder and is corrected. Nuevo and the file below it do not exist,
  // so they keep the caller's spelling.
  EXPECT_EQ(ResolvePath(folder.path() / "DATOS" / "Nuevo" / "EXTRA01.QXd"),
            folder.path() / "Datos" / "Nuevo" / "EXTRA01.QXd");
}

TEST(Paths, AnExactMatchWinsOverOtherCases) {
  TempFolder folder;
  folder.Write("iva01.qxd", "lower");
  folder.Write("IVA01.QXd", "mixed");
  // With two files differing only in case, each exact spelling resolves to itself rather than to
  // some other case-insensitive match.
  EXPECT_EQ(ResolvePath(folder.path() / "IVA01.QXd"), folder.path() / "IVA01.QXd");
  EXPECT_EQ(ResolvePath(folder.path() / "iva01.qxd"), folder.path() / "iva01.qxd");
}

TEST(Paths, CreateEmptyFileTruncatesTheExistingFileUnderAnotherCase) {
  TempFolder folder;
  folder.Write("EXTRA01.QXd", "old records");
  // Writes through the existing file's name, so the folder still holds one entry, now empty,
  // instead of gaining a second file.
  CreateEmptyFile(folder.path() / "extra01.qxd");
  EXPECT_EQ(ListFolder(folder.path()), std::vector<std::string>{"EXTRA01.QXd"});
  EXPECT_EQ(fs::file_size(folder.path() / "EXTRA01.QXd"), 0u);
  EXPECT_THROW(CreateEmptyFile(folder.path() / "no" / "such" / "f"), std::system_error);
}

TEST(Paths, NamesAndJoins) {
  EXPECT_TRUE(SameName("Planc01.QXd", "PLANC01.qxd"));
  EXPECT_FALSE(SameName("PLANC01.QXd", "PLANC1.QXd"));
  EXPECT_FALSE(SameName("a\xF1o", "A\xD1O"));  // only ASCII letters fold
  // A trailing separator on the folder is not doubled, and an empty folder leaves the name as it
  // is.
  EXPECT_EQ(JoinPath("/datos/", "X.QXd"), fs::path("/datos/X.QXd"));
  EXPECT_EQ(JoinPath("/datos", "X.QXd"), fs::path("/datos/X.QXd"));
  EXPECT_EQ(JoinPath("", "X.QXd"), fs::path("X.QXd"));
}

TEST(SourceFile, ReadsInAnyCaseAndNeverCreatesAMissingFile) {
  TempFolder folder;
  folder.Write("C91/ASIE.DAT", "0123456789");
  SourceFile file(folder.path() / "c91" / "asie.dat");
  EXPECT_TRUE(file.exists());
  EXPECT_EQ(file.size(), 10u);
  // Read takes an offset and a count and stops at the end of the file: from offset 8 with count 5
  // only two bytes remain, and from 10 there are none.
  EXPECT_EQ(file.Read(8, 5), "89");
  EXPECT_EQ(file.Read(10, 5), "");
  EXPECT_EQ(file.ReadAll(), "0123456789");

  SourceFile missing(folder.path() / "C91" / "IVA.DAT");
  EXPECT_FALSE(missing.exists());
  EXPECT_EQ(missing.size(), 0u);
  EXPECT_EQ(missing.ReadAll(), "");
  // Opening the missing file did not create it, and the last case shows no folder is made for a
  // path inside a missing one.
  EXPECT_EQ(ListFolder(folder.path() / "C91"), std::vector<std::string>{"ASIE.DAT"});
  SourceFile in_missing_folder(folder.path() / "nada" / "x.dat");
  EXPECT_FALSE(fs::exists(folder.path() / "nada"));
}

}  // namespace
}  // namespace xfer
