/*
 * Collects whole records in block_ and hands them to AppendBlock in one call once the buffer
 * reaches block_bytes_; the destructor appends whatever remains.
 */
#include "store/table_block.h"

#include "store/table_dictionary.h"

namespace xfer {

TableBlock::TableBlock(StoreContext& ctx, int slot, std::size_t block_bytes)
    : ctx_(ctx), slot_(slot), block_bytes_(block_bytes) {
  // The size check runs after each append, so the buffer can pass block_bytes_ by up to one
  // record; reserving that much avoids a reallocation.
  block_.reserve(block_bytes_ + static_cast<std::size_t>(Slot(ctx_, slot_).record_length));
}

TableBlock::~TableBlock() {
  try {
    Flush();
  } catch (...) {
  }
}

void TableBlock::Add() {
  const TableSlot& slot = Slot(ctx_, slot_);
  const std::size_t at = block_.size();
  block_.resize(at + static_cast<std::size_t>(slot.record_length), ' ');
  slot.LayRecord(block_.data() + at);
  ++added_;
  if (block_.size() >= block_bytes_) Flush();
}

void TableBlock::AddRaw(std::string_view record) {
  block_.append(record);
  ++added_;
  if (block_.size() >= block_bytes_) Flush();
}

void TableBlock::Flush() {
  if (block_.empty()) return;
  AppendBlock(ctx_, slot_, block_);
  block_.clear();
}

}  // namespace xfer
