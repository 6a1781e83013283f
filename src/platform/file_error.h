// Failed file operations, told in Spanish.
//
// Every routine that reports a failed file operation builds its error here, so that the user reads
// one wording whatever failed: "No se puede crear /datos/PLANC01.QXd: permiso denegado".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace xfer {

// The reason for the system error `error_number` (an errno value), in Spanish: "permiso
// denegado", "sistema de archivos de solo lectura", "no queda espacio en el disco", "nombre de
// archivo demasiado largo", "no existe la carpeta"; any other error gives the system's own text.
// 0 (a stream that failed without setting errno) counts as an input/output error.
std::string FileErrorReason(int error_number);

// The category of errno values whose messages are FileErrorReason. Its codes compare equal to the
// std::errc of the same value.
const std::error_category& FileErrorCategory();

// The error for `action` ("No se puede crear") failing on `path` with `error_number`: its what()
// is "<action> <path>: <reason>". An `error_number` of 0 (a stream that failed without setting
// errno) counts as an input/output error.
std::system_error FileError(std::string_view action, const std::filesystem::path& path,
                            int error_number);

}  // namespace xfer
