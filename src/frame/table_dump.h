// A Tabulon file as text, for a user or a test to read.
//
// A data file (T + cc + ".QXd") gives one line per record: the fields in position order separated
// by "|", numbers in plain decimal, texts and dates as stored (in UTF-8) without trailing blanks,
// a field holding only blanks empty. A header file (".QXt") gives one line "name: value" per
// field of its header record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "store/store_context.h"

namespace xfer {

// Writes `file` to `out`. Its definition is read from ctx.program_folder; ctx's data folder and
// company code are set from the file's folder and name. With `key` > 0 the records come in the
// order of that key, read through the index (opening the table with index, which builds the
// index when it is missing or stale). Returns the number of records written.
// Throws StopProgram for a file that is neither a data file nor a header file, a missing
// definition, or a key the table does not have.
std::int64_t DumpTable(StoreContext& ctx, const std::filesystem::path& file, int key,
                       std::ostream& out);

}  // namespace xfer
