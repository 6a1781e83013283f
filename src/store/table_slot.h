// A table slot: one numbered entry of the table dictionary.
//
// OpenTable loads a table's definition into a slot: its fields (type, widths, offset, value
// buffer), the map from logical field numbers to field positions and the key table; the slot also
// owns the table's data file while it is open. Converters reach a field by its position (PLANC) or
// its logical number (every other table) and lay the value buffers out as records.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "store/field_text.h"

namespace xfer {

// Slots 1 to kTableSlotCount exist; slot 0 is never used.
inline constexpr int kTableSlotCount = 9;
inline constexpr int kMaxTableFields = 120;
inline constexpr int kMaxTableKeys = 10;

// The bytes a field of `type` occupies in a record: 2 (type 1), 4 (types 2, 4, 6), 8 (types 3, 7),
// 6 (type 5, a date YYMMDD), else the declared width (text).
int StoredWidth(int type, int declared_width);

// True for the types stored as binary numbers (1, 2, 3, 4, 6, 7).
bool IsNumericType(int type);

struct TableField {
  int type = 0;
  int declared_width = 0;
  int stored_width = 0;
  int offset = 0;     // 0-based byte offset in the record
  int logical = 0;    // logical field number from the definition
  std::string name;   // field name, trailing blanks removed
  std::string value;  // value buffer: always exactly stored_width bytes
};

// One part of a key: `length` characters of the value buffer of the field at `position`, from
// character `first` on (both counted from 1).
struct KeyPart {
  int position = 0;
  int first = 1;
  int length = 0;
};

struct TableSlot {
  std::string table;               // table name as given to OpenTable
  std::string title;               // title from the definition
  std::vector<TableField> fields;  // fields[i] is field position i + 1
  std::vector<int> logical_map;    // logical number -> field position, 0 when none
  int record_length = 0;
  std::vector<std::vector<KeyPart>> keys;  // keys[k - 1] are the parts of key k

  std::filesystem::path data_path;  // the open data file, empty when closed
  std::fstream data;

  int field_count() const { return static_cast<int>(fields.size()); }
  int key_count() const { return static_cast<int>(keys.size()); }
  bool is_open() const { return data.is_open(); }

  // The field at a position. REQUIRES: 1 <= position <= field_count().
  TableField& Field(int position) { return fields[position - 1]; }
  const TableField& Field(int position) const { return fields[position - 1]; }

  // The field position of a logical field number, 0 when the definition has none.
  int PositionOf(int logical) const {
    if (logical < 0 || logical >= static_cast<int>(logical_map.size())) return 0;
    return logical_map[static_cast<std::size_t>(logical)];
  }

  // The field of a logical number. Throws StopProgram naming the table when the definition has
  // no such field.
  TableField& Logical(int logical) {
    return const_cast<TableField&>(static_cast<const TableSlot&>(*this).Logical(logical));
  }
  const TableField& Logical(int logical) const {
    const int position = PositionOf(logical);
    if (position == 0) ThrowNoField(logical);
    return Field(position);
  }
  // The StopProgram of Logical for a logical number without a field.
  [[noreturn]] void ThrowNoField(int logical) const;

  // Stores `text` left-justified into the value buffer, padded with blanks or cut to the stored
  // width. REQUIRES for Set: 1 <= position <= field_count(). Inline: converters set every field
  // of every record.
  void Set(int position, std::string_view text) { Store(Field(position), text); }
  void SetLogical(int logical, std::string_view text) { Store(Logical(logical), text); }

  // Every value buffer back to blanks.
  void ClearValues();

  // Copies every value buffer to its offset in `record`. REQUIRES: record has record_length bytes.
  void LayRecord(char* record) const;
  // Sets every value buffer from the raw bytes of a whole record.
  void TakeRecord(std::string_view record);

 private:
  static void Store(TableField& field, std::string_view text) {
    PutFieldText(field.value.data(), field.value.size(), text);
  }
};

}  // namespace xfer
