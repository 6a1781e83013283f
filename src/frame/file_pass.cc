/*
 * Checks on source files before a pass reads them: a missing file stops the run, and a pass's file
 * is reported along with any cut-short last record.
 */
#include "frame/file_pass.h"

#include "frame/source_check.h"
#include "store/stop_program.h"

namespace xfer {

void RequireSourceFile(const std::filesystem::path& path, std::string_view what) {
  if (SourceFile(path).state() == SourceState::kMissing) {
    throw StopProgram("No existe " + std::string(what) + ": " + path.string());
  }
}

void CheckFilePass(RunReport& report, const FilePass& pass, bool expected) {
  CheckSource(report, pass.file(), expected);
  if (pass.trailing_bytes() > 0) report.Skip("registro incompleto al final de " + pass.name());
}

}  // namespace xfer
