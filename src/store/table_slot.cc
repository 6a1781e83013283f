/*
 * Gives the stored width of each field type and moves a slot's value buffers to and from record
 * bytes at each field's offset.
 */
#include "store/table_slot.h"

#include <algorithm>
#include <cstring>

#include "store/stop_program.h"

namespace xfer {

int StoredWidth(int type, int declared_width) {
  switch (type) {
    case 1:
      return 2;
    case 2:
    case 4:
    case 6:
      return 4;
    case 3:
    case 7:
      return 8;
    case 5:
      return 6;
    default:
      // Text fields take their declared width, and a negative width becomes 0.
      return std::max(declared_width, 0);
  }
}

bool IsNumericType(int type) {
  return type == 1 || type == 2 || type == 3 || type == 4 || type == 6 || type == 7;
}

void TableSlot::ThrowNoField(int logical) const {
  throw StopProgram("La tabla " + table + " no tiene el campo " + std::to_string(logical) +
                    " en su definición.");
}

void TableSlot::ClearValues() {
  // Refilling each buffer to stored_width keeps every buffer at its field's exact width, which
  // LayRecord needs, since it copies value.size() bytes.
  for (TableField& field : fields) field.value.assign(field.stored_width, ' ');
}

void TableSlot::LayRecord(char* record) const {
  for (const TableField& field : fields) {
    std::memcpy(record + field.offset, field.value.data(), field.value.size());
  }
}

void TableSlot::TakeRecord(std::string_view record) {
  for (TableField& field : fields) {
    // A record that ends inside a field gives that field a shorter buffer; an offset past the
    // record's end makes substr throw std::out_of_range.
    field.value.assign(record.substr(field.offset, field.stored_width));
  }
}

}  // namespace xfer
