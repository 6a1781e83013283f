// What every Tinfor step does to its target table before and after filling it.
#pragma once

#include <string_view>

#include "store/store_context.h"

namespace xfer {

// Empties (creates with zero length) the data and index files of `table` of the current company,
// so that no earlier record or index survives, and opens it in slot 2 without index.
void StartTable(StoreContext& context, std::string_view table);

// Closes every table and the header channel, and has the index engine write and close its
// indexes (command "K").
void CloseAll(StoreContext& context);

// Opens `table` with index in `slot`, which builds its index over the records written, then
// closes everything (CloseAll).
void BuildIndex(StoreContext& context, int slot, std::string_view table);

}  // namespace xfer
