// Building records of one table in a block buffer and appending the block with one write: the way
// converters fill a table opened without index.
#pragma once

#include <cstdint>
#include <string>

#include "store/store_context.h"

namespace xfer {

class TableBlock {
 public:
  // A block for the table open in `slot`, flushed when it holds `block_bytes` or more.
  TableBlock(StoreContext& ctx, int slot, std::size_t block_bytes = 1 << 20);
  ~TableBlock();  // appends what is left (errors are swallowed here: call Flush to see them)
  TableBlock(const TableBlock&) = delete;
  TableBlock& operator=(const TableBlock&) = delete;

  // Lays the slot's value buffers out as the next record of the block.
  void Add();
  // Appends a record built by the caller. REQUIRES: record.size() == record length.
  void AddRaw(std::string_view record);
  // Appends the records of the block to the data file and empties the block.
  void Flush();

  std::int64_t records_added() const { return added_; }

 private:
  StoreContext& ctx_;
  int slot_;
  std::size_t block_bytes_;
  std::string block_;
  std::int64_t added_ = 0;
};

}  // namespace xfer
