// Building the records of one target table and appending them in blocks.
//
// A builder keeps the image of the next record of the table open in its slot and sets its fields -
// by logical field number, or by field position for PLANC, whose first fields are filled by
// position - straight into it; each record is copied into a block buffer in one piece, and a full
// block is appended to the data file with one write, right after its last whole record. Field
// places are resolved once, when the builder is made; the slot's value buffers are read then (the
// first image is laid from them) and never written.
//
//   RecordBuilder extra(context, 2);              // EXTRA open in slot 2, without index
//   for (...) {
//     extra.SetText(1, date);
//     extra.SetDouble(6, amount);
//     extra.Add();
//   }
//   extra.Flush();
//
// A table open with its index may instead receive each record through the index, one at a time:
// Insert() in place of Add() (the index engine gives the record its number).
//
// Field values stay from one record to the next: a field set on some records must be set on all
// of them, or Clear() called before each record. A field never set holds blanks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/field_text.h"
#include "store/store_context.h"
#include "store/table_block.h"

namespace xfer {

class RecordBuilder {
 public:
  // REQUIRES: a table is open in `slot` for as long as the builder is used, with the definition
  // it had when the builder was made.
  explicit RecordBuilder(StoreContext& context, int slot, std::size_t block_bytes = 1 << 20);

  // By logical field number. Throws StopProgram when the definition has no such field.
  // A text is stored left-justified, padded with blanks or cut to the field's stored width.
  void SetText(int logical, std::string_view text) { Put(AtLogical(logical), text); }
  // The packed double (8 bytes) or single (4 bytes); cut or padded like a text when the field
  // is of another width.
  void SetDouble(int logical, double value);
  void SetSingle(int logical, float value);

  // The same by field position (1 = first field). REQUIRES: 1 <= position <= field count.
  void SetTextAt(int position, std::string_view text);
  void SetDoubleAt(int position, double value);

  // Every field back to blanks.
  void Clear();

  // Lays the fields out as the next record of the block; appends the block when it is full.
  void Add();
  // Adds the record as it stands through the slot's index (InsertRecordImage), so that the index
  // engine places it; `indexados_message` as InsertRecord. Returns the record number. REQUIRES:
  // the table is open with its index and nothing is waiting in the block.
  std::int64_t Insert(bool indexados_message = false);

  // Appends the records of the block to the data file and flushes it. Call it after the last
  // Add: what is left in the block at destruction is appended too, but a failure there cannot be
  // reported.
  void Flush();

  // Records added to the block and inserted.
  std::int64_t records_added() const { return block_.records_added() + inserted_; }

 private:
  // Where a field lies in the record.
  struct Place {
    std::size_t offset = 0;
    std::size_t width = 0;
    bool present = false;  // false for a logical number without a field
  };

  // The setters run once per field of every record: their common path is inline.
  const Place& AtLogical(int logical) const {
    if (logical >= 0 && static_cast<std::size_t>(logical) < by_logical_.size()) {
      const Place& place = by_logical_[static_cast<std::size_t>(logical)];
      if (place.present) return place;
    }
    slot_.ThrowNoField(logical);
  }

  // Stores `bytes` left-justified at `place`, padded with blanks or cut.
  void Put(const Place& place, std::string_view bytes) {
    PutFieldText(record_.data() + place.offset, place.width, bytes);
  }

  StoreContext& context_;
  int slot_number_;
  TableSlot& slot_;
  std::vector<Place> by_position_;  // by_position_[p - 1] is field position p
  std::vector<Place> by_logical_;
  std::string record_;
  TableBlock block_;
  std::int64_t inserted_ = 0;
};

}  // namespace xfer
