/*
 * Maps errno values to Spanish reasons and wraps them in std::system_error under its own category,
 * so what() joins the action, the path and the reason.
 */
#include "platform/file_error.h"

#include <cerrno>

namespace xfer {

namespace {

class SpanishFileErrors : public std::error_category {
 public:
  const char* name() const noexcept override { return "file"; }
  std::string message(int error_number) const override { return FileErrorReason(error_number); }
  // Delegating to the generic category is what makes these codes compare equal to std::errc
  // values.
  std::error_condition default_error_condition(int error_number) const noexcept override {
    return std::generic_category().default_error_condition(error_number);
  }
};

}  // namespace

std::string FileErrorReason(int error_number) {
  switch (error_number) {
    case 0:
      return FileErrorReason(EIO);
    case EACCES:
    case EPERM:
      return "permiso denegado";
    case EROFS:
      return "sistema de archivos de solo lectura";
    case ENOSPC:
    case EDQUOT:
      return "no queda espacio en el disco";
    case ENAMETOOLONG:
      return "nombre de archivo demasiado largo";
    case ENOENT:
    case ENOTDIR:
      return "no existe la carpeta";
    default:
      return std::generic_category().message(error_number);
  }
}

const std::error_category& FileErrorCategory() {
  static const SpanishFileErrors category;
  return category;
}

std::system_error FileError(std::string_view action, const std::filesystem::path& path,
                            int error_number) {
  // Storing EIO instead of 0 makes code() match std::errc::io_error; std::system_error builds
  // what() from this text and the category's message().
  return std::system_error(
      std::error_code(error_number != 0 ? error_number : EIO, FileErrorCategory()),
      std::string(action) + " " + path.string());
}

}  // namespace xfer
