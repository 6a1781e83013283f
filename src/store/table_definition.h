// Reading a table definition file (table + ".QXa") into a slot.
//
// The file is a run of 33-byte rows: row 0 gives the field count and the title, rows 1..n the
// fields, then key rows ("I" + key number) follow, possibly among blank rows, up to a row that
// begins with a control character. Numbers are two characters read by TwoDigitNumber.
#pragma once

#include <filesystem>
#include <string_view>

#include "store/table_slot.h"

namespace xfer {

// The number of two characters: each gives d = code - 48; a first character below "0" gives the
// second's d when positive, else 0; a second below "0" gives the first's d; else 10 * d1 + d2.
// " 5" and "5 " give 5, "  " 0, "12" 12, "I1" 251.
int TwoDigitNumber(char first, char second);

// Loads the fields of the definition in `bytes` into `slot` (fields, logical map, record length,
// every value buffer blank); keys are left empty. Throws StopProgram with `missing_message` when
// the definition is empty or has no field, and with a message naming the table when it is
// truncated or has more than 120 fields.
void LoadFieldDefinitions(std::string_view bytes, std::string_view table,
                          const std::string& missing_message, TableSlot& slot);

// Loads the key table of the definition in `bytes` into `slot`, whose fields are loaded. Throws
// StopProgram naming the table when a key row names no existing field, a part lies outside its
// field, a key number is outside 1..10, or a key has no parts.
void LoadKeyDefinitions(std::string_view bytes, TableSlot& slot);

struct KeyDimensions {
  int longest = 0;  // the longest key length m
  int count = 0;    // the key count k
};
KeyDimensions KeySizes(const TableSlot& slot);

// The length of key `key` (sum of its parts). REQUIRES: 1 <= key <= slot.key_count().
int KeyLength(const TableSlot& slot, int key);

}  // namespace xfer
