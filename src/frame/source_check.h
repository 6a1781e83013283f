// What a run says about a source file before reading it: a file it expects that is missing, a
// file that cannot be read or is not a file, and a table whose header promises more records than
// it holds, are warnings in the run's report (the run is then one to review); an optional file
// that is missing is a note.
#pragma once

#include <cstdint>

#include "platform/source_file.h"
#include "store/run_report.h"

namespace xfer {

// Reports what is wrong with `file`, naming it. `expected`: the run needs the file (its absence
// is a warning); otherwise its absence is a note.
void CheckSource(RunReport& report, const SourceFile& file, bool expected);

// Reports a table whose header promises `promised` records when `held` whole records are stored.
void CheckRecordCount(RunReport& report, const SourceFile& file, std::int64_t promised,
                      std::int64_t held);

}  // namespace xfer
