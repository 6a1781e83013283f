/*
 * Checks the Spanish file-error text. FileErrorReason maps errno values to fixed reasons and falls
 * back to the system's own text for the rest. FileError joins an action, a path and that reason
 * into a std::system_error carrying the matching error code. CreateEmptyFile is then made to fail
 * for real, to see the path and reason in its message.
 */
#include "platform/file_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "fixtures/temp_folder.h"
#include "platform/paths.h"

namespace xfer {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(FileError, ReasonsAreSpanishWithTheSystemTextForTheRest) {
  const struct {
    int error_number;
    std::string reason;
  } cases[] = {
      {EACCES, "permiso denegado"},
      {EPERM, "permiso denegado"},
      {EROFS, "sistema de archivos de solo lectura"},
      {ENOSPC, "no queda espacio en el disco"},
      {EDQUOT, "no queda espacio en el disco"},
      {ENAMETOOLONG, "nombre de archivo demasiado largo"},
      {ENOENT, "no existe la carpeta"},
      {ENOTDIR, "no existe la carpeta"},
      {EMFILE, std::strerror(EMFILE)},
      {0, std::strerror(EIO)},
  };
  // EMFILE has no Spanish reason, so the system's strerror text is expected; errno 0 is read as
  // EIO.
  for (const auto& [error_number, reason] : cases) {
    EXPECT_EQ(FileErrorReason(error_number), reason) << error_number;
  }
}

TEST(FileError, NamesTheActionThePathAndTheReasonAndKeepsTheErrno) {
  const std::system_error error = FileError("No se puede crear", "/datos/PLANC01.QXd", EROFS);
  EXPECT_STREQ(error.what(),
               "No se puede crear /datos/PLANC01.QXd: sistema de archivos de solo lectura");
  EXPECT_EQ(error.code(), std::errc::read_only_file_system);
  // An errno of 0 still yields a code, io_error, matching the EIO reason above.
  EXPECT_EQ(FileError("No se puede crear", "f", 0).code(), std::errc::io_error);
}

TEST(FileError, CreateEmptyFileSaysWhyItFailed) {
  fixtures::TempFolder folder;
  const struct {
    fs::path path;
    std::string reason;
  } cases[] = {
      {folder.path() / "no" / "such" / "f", "no existe la carpeta"},
      {folder.path() / std::string(300, 'x'), "nombre de archivo demasiado largo"},
  };
  // A missing parent folder and a 300-character name, longer than the usual 255-byte limit for one
  // name, must each throw and create nothing.
  for (const auto& [path, reason] : cases) {
    try {
      CreateEmptyFile(path);
      ADD_FAILURE() << path << " was created";
    } catch (const std::system_error& error) {
      EXPECT_THAT(error.what(), HasSubstr(path.string() + ": " + reason));
    }
  }
}

}  // namespace
}  // namespace xfer
