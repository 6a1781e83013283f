// A Tabulon file as text, for a user or a test to read.
//
// The name of the file says what it is and how it is shown:
// - a data file, T + cc + ".QXd", read by the definition T + ".QXa": a line of the field names of
//   the definition, then one line per record; fields in position order separated by "|", numbers
//   in plain decimal, texts and dates as stored (in UTF-8) without trailing blanks, a field
//   holding only blanks empty;
// - a header file, ".QXt": one line "name: value" per field of its header record;
// - a location list, "UBICA" + cc + ".QXG": the line "Codigo|Nombre", then one line per location.
// In texts a byte of code 0 shows as a blank.
//
// The file and the definition are only read: nothing is created, written or rebuilt, and index
// files are neither read nor made.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "store/user_port.h"

namespace xfer {

// Writes `file` to `out`; a data file is read by its definition in `program_folder`.
//
// With `key` > 0 the records of a data file come in the order of that key: ascending key bytes
// (the key's parts as the definition lays them out), records with equal keys in record order,
// which is the order the index engine gives. The order is made in memory, taking about the record
// count times (key length + 8) bytes, which a viewer can afford.
//
// Bytes after the last whole record of a data file are not shown: `port` gets a warning naming
// the file. Throws StopProgram naming the file when it is missing or empty; when its name is none
// of the three above; for a data file without a definition, with a damaged one, or shorter than
// one record; for a header file shorter than its record; for a location list with a line that is
// not a code, a tab and a name; and when `key` is given for a file other than a data file or names
// a key the table does not have.
void DumpTable(UserPort& port, const std::filesystem::path& program_folder,
               const std::filesystem::path& file, int key, std::ostream& out);

}  // namespace xfer
