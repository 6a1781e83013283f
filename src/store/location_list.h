// The location list of a company: "UBICA" + code + ".QXG" in the data folder, a text file without
// header, one line per location: the three-character location code, a tab, the location name in
// 30 characters, CR LF. Texts are Windows-1252.
#pragma once

#include <string>
#include <vector>

#include "store/store_context.h"

namespace xfer {

struct Location {
  std::string code;  // cut or padded with blanks to 3 characters
  std::string name;  // cut or padded with blanks to 30 characters
};

// Writes the list of the context's current company, replacing any earlier one. Throws
// StopProgram when the file cannot be written.
void WriteLocationList(const StoreContext& ctx, const std::vector<Location>& locations);

}  // namespace xfer
