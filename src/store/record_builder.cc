/*
 * Implements RecordBuilder: the constructor turns the slot's field list and logical map into
 * offset and width tables and lays the slot's value buffers into record_. Setters pack numbers
 * with PutDouble or PutSingle and write through Put, Add copies the image into a TableBlock, and
 * Insert passes it to InsertRecordImage.
 */
#include "store/record_builder.h"

#include <algorithm>
#include <cstring>

#include "store/codecs.h"
#include "store/table_dictionary.h"

namespace xfer {

RecordBuilder::RecordBuilder(StoreContext& context, int slot, std::size_t block_bytes)
    : context_(context),
      slot_number_(slot),
      slot_(Slot(context, slot)),
      record_(static_cast<std::size_t>(slot_.record_length), ' '),
      block_(context, slot, block_bytes) {
  for (const TableField& field : slot_.fields) {
    by_position_.push_back({static_cast<std::size_t>(field.offset),
                            static_cast<std::size_t>(field.stored_width), true});
  }
  // logical_map holds 1-based positions and 0 for no field: logical_map[6] = 3 copies
  // by_position_[2], while unmapped numbers keep present false, so AtLogical throws for them.
  by_logical_.resize(slot_.logical_map.size());
  for (std::size_t logical = 0; logical < by_logical_.size(); ++logical) {
    const int position = slot_.logical_map[logical];
    if (position > 0) by_logical_[logical] = by_position_[static_cast<std::size_t>(position - 1)];
  }
  // Laid once here, so the first record starts from the slot's value buffers.
  slot_.LayRecord(record_.data());
}

void RecordBuilder::SetDouble(int logical, double value) {
  char bytes[8];
  PutDouble(value, bytes);
  Put(AtLogical(logical), std::string_view(bytes, sizeof bytes));
}

void RecordBuilder::SetSingle(int logical, float value) {
  char bytes[4];
  PutSingle(value, bytes);
  Put(AtLogical(logical), std::string_view(bytes, sizeof bytes));
}

void RecordBuilder::SetTextAt(int position, std::string_view text) {
  Put(by_position_[static_cast<std::size_t>(position - 1)], text);
}

void RecordBuilder::SetDoubleAt(int position, double value) {
  char bytes[8];
  PutDouble(value, bytes);
  Put(by_position_[static_cast<std::size_t>(position - 1)], std::string_view(bytes, sizeof bytes));
}

void RecordBuilder::Clear() { std::fill(record_.begin(), record_.end(), ' '); }

void RecordBuilder::Add() { block_.AddRaw(record_); }

std::int64_t RecordBuilder::Insert(bool indexados_message) {
  // Counted apart from the block, so records_added sums both paths.
  const std::int64_t record = InsertRecordImage(context_, slot_number_, record_, indexados_message);
  ++inserted_;
  return record;
}

void RecordBuilder::Flush() {
  block_.Flush();
  slot_.data.flush();  // on disk when Flush returns, for readers of the file by name
}

}  // namespace xfer
