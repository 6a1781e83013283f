// What every Tinfor step does to its target table before and after filling it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "converters/tinfor/tinfor_source.h"
#include "platform/source_file.h"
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

// The Tinfor file a step reads, opened read-only.
class StepSource {
 public:
  StepSource(StoreContext& context, const TinforCompany& company, const TinforLayout& layout);

  // Whole records of the file.
  std::int64_t total() const { return total_; }

  // With records: resets the gauge, shows `status` and answers true. Without: closes everything
  // (CloseAll) and answers false, the step then writing nothing.
  bool Begin(std::string_view status);

  // Calls `each` with every record, moving the gauge after each block.
  void ForEach(const std::function<void(std::string_view record)>& each);

 private:
  StoreContext& context_;
  SourceFile file_;
  TinforLayout layout_;
  std::int64_t total_;
};

}  // namespace xfer
