// The table dictionary: opening tables into slots and reading and writing their records.
//
// A table T of company cc is the data file T + cc + ".QXd" (fixed-length records, no header;
// record n, counted from 1, at byte (n - 1) * record length) and the index file T + cc + ".QXC",
// both in the context's data folder; its definition T + ".QXa" lies in the program folder. Names
// match without regard to case. What cannot be done stops the program (StopProgram).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/codecs.h"
#include "store/store_context.h"

namespace xfer {

// The file names of a table of the current company.
std::filesystem::path DataFilePath(const StoreContext& ctx, std::string_view table);
std::filesystem::path IndexFilePath(const StoreContext& ctx, std::string_view table);
std::filesystem::path DefinitionPath(const StoreContext& ctx, std::string_view table);

// Creates the data and index files of `table` of the current company with zero length, so that
// no earlier record or index survives a new fill. Throws StopProgram when a file cannot be made.
void EmptyTableFiles(const StoreContext& ctx, std::string_view table);

// The slot `slot`. Throws StopProgram when slot is outside 1..kTableSlotCount.
TableSlot& Slot(StoreContext& ctx, int slot);

// Loads the definition of `table` into the slot (closing what the slot held), opens the data file
// for reading and writing (created empty when missing) and, when `with_index`, loads the keys and
// opens the index through the engine, which builds it over every record when it is missing,
// damaged or stale. Throws StopProgram with the messages of the table dictionary on failure.
void OpenTable(StoreContext& ctx, int slot, std::string_view table, bool with_index);

// Closes the data file of one slot, or of every slot. The slot keeps its definition.
void CloseTable(StoreContext& ctx, int slot);
void CloseTables(StoreContext& ctx);

// "\" + key 1 + "\" + key 2 ... of the record held in the slot's value buffers; empty without keys.
std::string KeyText(const TableSlot& slot);

// The number of whole records of the slot's data file (a trailing fragment does not count).
std::int64_t RecordCount(StoreContext& ctx, int slot);

// A field's stored bytes as text: texts and dates unchanged, integers in decimal, reals with "."
// as decimal sign in `notation`.
std::string DecodedField(const TableField& field, std::string_view bytes,
                         RealNotation notation = RealNotation::kShortest);

// The leading decimal number of a text, as WriteRecord reads a value buffer: blanks skipped, an
// optional sign, "." as decimal sign; 0 when the text does not start with a number.
double LeadingNumber(std::string_view text);

// The stored bytes of `value` in a numeric field of `type`, as WriteRecord packs them: type 1
// rounded to a 16-bit integer, 4 rounded to a 32-bit integer, 2 and 6 a single, 3 and 7 a double.
// REQUIRES: IsNumericType(type).
std::string PackedNumber(int type, double value);
// The number held by the stored bytes of a numeric field of `type`.
// REQUIRES: IsNumericType(type), bytes.size() >= StoredWidth(type, 0).
double UnpackedNumber(int type, std::string_view bytes);

// Reads record n into the value buffers: texts and dates unchanged, numbers as decimal text with
// "." as decimal sign. n <= 0 does nothing; returns false (buffers unchanged) when record n is
// not a whole record of the file.
bool ReadRecord(StoreContext& ctx, int slot, std::int64_t n);

// Writes the value buffers as record n: texts and dates as they are, numeric types packed from the
// leading decimal number of their buffer (blanks skipped, "." decimal sign, none gives 0).
// REQUIRES: n >= 1.
void WriteRecord(StoreContext& ctx, int slot, std::int64_t n);

// Asks the slot's index for a free record (InsertKeys with KeyText) and writes the buffers there.
// Returns the record number. Any other answer stops the program; `indexados_message` selects the
// text "ERROR INDEXADOS " + status + " " + command, the command being the insert as the engine's
// command channel spells it ("I\" + slot + KeyText).
std::int64_t InsertRecord(StoreContext& ctx, int slot, bool indexados_message = false);

// The same for a record laid out by the caller (`record`: the slot's record length, numbers
// packed), whose keys are taken from its own bytes: numbers reach the file exactly, not through
// a decimal text cut to the field's width.
std::int64_t InsertRecordImage(StoreContext& ctx, int slot, std::string_view record,
                               bool indexados_message = false);

// The raw bytes of the field at `position` in record n (empty when n is not a whole record).
std::string ReadField(StoreContext& ctx, int slot, std::int64_t n, int position);

// Reads the raw bytes of the fields at positions 1 and 2 of record n into their value buffers.
void ReadLeadFields(StoreContext& ctx, int slot, std::int64_t n);

// Appends whole records (a multiple of the record length) to the data file, starting right after
// its last whole record, so that a trailing fragment is overwritten. One write.
void AppendBlock(StoreContext& ctx, int slot, std::string_view records);

// Reads `count` bytes at byte `offset` of the slot's data file (fewer at its end) and writes bytes
// at an offset, with the retry rule. For balance blocks and other direct record work.
std::string ReadBytes(StoreContext& ctx, int slot, std::int64_t offset, std::int64_t count);
void WriteBytes(StoreContext& ctx, int slot, std::int64_t offset, std::string_view bytes);

}  // namespace xfer
