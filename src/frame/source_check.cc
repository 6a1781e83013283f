/*
 * Reports a source file that is missing, unreadable or not a file, or whose header record count
 * differs from the records held, as warnings or notes in the run report. Each message names the
 * file by its path.
 */
#include "frame/source_check.h"

#include <string>

namespace xfer {

void CheckSource(RunReport& report, const SourceFile& file, bool expected) {
  const std::string name = file.path().string();
  switch (file.state()) {
    case SourceState::kReadable:
      return;
    case SourceState::kMissing:
      if (expected) {
        report.Warn(name + ": no existe; sus datos no se convierten");
      } else {
        report.Note(name + ": no existe");
      }
      return;
    case SourceState::kNotAFile:
      report.Warn(name + ": no es un fichero; sus datos no se convierten");
      return;
    case SourceState::kUnreadable:
      report.Warn(name + ": no se puede leer (" + file.reason() + "); sus datos no se convierten");
      return;
  }
}

void CheckRecordCount(RunReport& report, const SourceFile& file, std::int64_t promised,
                      std::int64_t held) {
  // Equal counts say nothing, and a missing file is skipped here, leaving its absence to
  // CheckSource.
  if (promised == held || !file.exists()) return;
  report.Warn(file.path().string() + ": la cabecera anuncia " + std::to_string(promised) +
              " registros y el fichero guarda " + std::to_string(held) +
              "; se convierten los que guarda");
}

}  // namespace xfer
