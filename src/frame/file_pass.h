// A pass over one source file of fixed-length records, the file opened read-only for the pass's
// lifetime (a missing file reads as empty), and what a run says about it before reading.
//
//   FilePass journal(context.port, path, {.record_length = 128});
//   CheckFilePass(context.report, journal, true);
//   if (journal.Begin("Convertiendo Diario")) journal.Run({...});
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "frame/source_pass.h"
#include "platform/source_file.h"
#include "store/run_report.h"
#include "store/user_port.h"

namespace xfer {

// Bytes of source records read in one block.
inline constexpr std::size_t kFilePassBudget = std::size_t{1} << 20;

class FilePass : private SourceFile, public SourcePass {
 public:
  FilePass(UserPort& port, const std::filesystem::path& path, SourceLayout layout,
           std::size_t budget = kFilePassBudget)
      : SourceFile(path), SourcePass(port, *this, layout, budget) {}

  const SourceFile& file() const { return *this; }
  // The file's name, as the run's report and tally name it.
  std::string name() const { return path().filename().string(); }
};

// Stops the run, before anything is written, when there is nothing at the source path `path`:
// "No existe <what>: <path>".
void RequireSourceFile(const std::filesystem::path& path, std::string_view what);

// CheckSource (source_check.h) for the pass's file; a record cut short at its end is counted as
// skipped.
void CheckFilePass(RunReport& report, const FilePass& pass, bool expected);

}  // namespace xfer
