/*
 * Parses a definition of 33-byte rows into a TableSlot. LoadFieldDefinitions reads the count, the
 * title and the field rows and gives the fields consecutive offsets. LoadKeyDefinitions must come
 * after it, since it uses the loaded fields for positions and widths; it gathers key parts from
 * rows beginning with 'I'. KeyLength and KeySizes sum those parts.
 */
#include "store/table_definition.h"

#include <algorithm>
#include <string>

#include "store/stop_program.h"

namespace xfer {

namespace {

constexpr std::size_t kRow = 33;
// Only the first 4000 bytes hold field rows: 33 * 121 = 3993, so row 0 plus 120 field rows fit.
constexpr std::size_t kFieldBytes = 4000;

int RowNumber(std::string_view bytes, std::size_t at) {
  return TwoDigitNumber(bytes[at], bytes[at + 1]);
}

std::string TrimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

[[noreturn]] void Damaged(const TableSlot& slot, const std::string& why) {
  throw StopProgram("La definición de la tabla " + slot.table + " está dañada: " + why + ".");
}

}  // namespace

int TwoDigitNumber(char first, char second) {
  const int d1 = static_cast<unsigned char>(first) - 48;
  const int d2 = static_cast<unsigned char>(second) - 48;
  // Characters above '9' are not rejected, so a letter yields a d above 9.
  if (d1 < 0) return d2 > 0 ? d2 : 0;
  if (d2 < 0) return d1;
  return 10 * d1 + d2;
}

void LoadFieldDefinitions(std::string_view bytes, std::string_view table,
                          const std::string& missing_message, TableSlot& slot) {
  // Reset first, so a throw below leaves the slot with no fields and a record length of 0.
  slot.table = std::string(table);
  slot.fields.clear();
  slot.logical_map.clear();
  slot.keys.clear();
  slot.record_length = 0;
  if (bytes.size() < 2) throw StopProgram(missing_message);
  const std::string_view head = bytes.substr(0, std::min(bytes.size(), kFieldBytes));
  const int count = RowNumber(head, 0);
  if (count < 1) throw StopProgram(missing_message);
  if (count > kMaxTableFields) Damaged(slot, "más de 120 campos");
  if (head.size() < kRow * (count + 1)) Damaged(slot, "el archivo está incompleto");
  slot.title = TrimRight(head.substr(8, 23));
  int offset = 0;
  for (int i = 1; i <= count; ++i) {
    const std::size_t row = kRow * i;
    TableField field;
    field.declared_width = RowNumber(head, row + 4);
    field.type = RowNumber(head, row + 6);
    field.stored_width = StoredWidth(field.type, field.declared_width);
    // Offsets are the running sum of stored widths: widths 8, 4 and 10 give offsets 0, 8 and 12
    // and a record length of 22.
    field.offset = offset;
    field.logical = RowNumber(head, row + 31);
    field.name = TrimRight(head.substr(row + 8, 23));
    field.value.assign(field.stored_width, ' ');
    offset += field.stored_width;
    // A later field with the same logical number replaces the earlier one's position; numbers with
    // no field stay 0.
    if (field.logical >= static_cast<int>(slot.logical_map.size())) {
      slot.logical_map.resize(field.logical + 1, 0);
    }
    slot.logical_map[field.logical] = i;
    slot.fields.push_back(std::move(field));
  }
  slot.record_length = offset;
}

void LoadKeyDefinitions(std::string_view bytes, TableSlot& slot) {
  slot.keys.clear();
  const int count = slot.field_count();
  const std::size_t rows = bytes.size() / kRow;
  for (std::size_t r = static_cast<std::size_t>(count); r < rows; ++r) {
    const std::size_t row = kRow * r;
    if (bytes[row] != 'I') {
      if (static_cast<unsigned char>(bytes[row]) < ' ') break;  // an end mark
      continue;
    }
    // 'I' counts as 25, so "I1" gives 251 and key 1, "I9" key 9.
    const int key = RowNumber(bytes, row) - 250;
    if (key < 1 || key > kMaxTableKeys) Damaged(slot, "número de clave fuera de 1 a 10");
    KeyPart part;
    part.position = RowNumber(bytes, row + 2);
    // A blank or zero position falls back to the field whose logical number is at byte 31 of the
    // row.
    if (part.position <= 0) part.position = slot.PositionOf(RowNumber(bytes, row + 31));
    part.first = RowNumber(bytes, row + 4);
    part.length = RowNumber(bytes, row + 6);
    if (part.position < 1 || part.position > count) {
      Damaged(slot, "la clave " + std::to_string(key) + " nombra un campo que no existe");
    }
    const int width = slot.Field(part.position).stored_width;
    // For a 10-byte field, first 3 with length 8 ends at byte 10 and passes; length 9 fails.
    if (part.first < 1 || part.length < 1 || part.first - 1 + part.length > width) {
      Damaged(slot, "la clave " + std::to_string(key) + " sale de su campo");
    }
    // keys grows to the highest key number seen, which is why the loop below rejects any lower key
    // left without parts.
    if (key > slot.key_count()) slot.keys.resize(key);
    slot.keys[key - 1].push_back(part);
  }
  for (int k = 1; k <= slot.key_count(); ++k) {
    if (slot.keys[k - 1].empty())
      Damaged(slot, "la clave " + std::to_string(k) + " no tiene partes");
  }
}

int KeyLength(const TableSlot& slot, int key) {
  int length = 0;
  for (const KeyPart& part : slot.keys[key - 1]) length += part.length;
  return length;
}

KeyDimensions KeySizes(const TableSlot& slot) {
  KeyDimensions sizes;
  sizes.count = slot.key_count();
  for (int k = 1; k <= sizes.count; ++k)
    sizes.longest = std::max(sizes.longest, KeyLength(slot, k));
  return sizes;
}

}  // namespace xfer
