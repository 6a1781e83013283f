/*
 * Finds the definition, data (.QXd) and index (.QXC) files of a table for the current company,
 * opens them into the context's slots, and reads and writes fixed-length records, record n
 * starting at byte (n - 1) * record length. Value buffers hold text: ReadRecord decodes packed
 * numbers into them, and WriteRecord and InsertRecord pack them back by type. Record access goes
 * through OpenSlot, which stops the run when no table is open in the slot, and file access goes
 * through RetryStep with the user port. Keys are loaded only when a table is opened with index.
 */
#include "store/table_dictionary.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "platform/paths.h"
#include "store/codecs.h"
#include "store/stop_program.h"
#include "store/table_definition.h"
#include "store/table_index.h"
#include "store/table_retry.h"

namespace xfer {

namespace {

// 5 gives " 5" and -3 gives "-3": a non-negative number gets a leading blank in the messages.
std::string BlankSigned(long long number) {
  return number < 0 ? std::to_string(number) : " " + std::to_string(number);
}

// The number of an index status, as messages show it.
long long StatusNumber(IndexStatus status) { return static_cast<long long>(status); }

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable or missing file yields an empty string, which LoadFieldDefinitions reports with
  // the missing-definition message.
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string MissingDefinitionMessage(const StoreContext& ctx, std::string_view table) {
  std::string where(table);
  if (ctx.profile.definition_message_with_folder) {
    where = (ctx.program_folder / (std::string(table) + ".QXa")).string();
  } else {
    where += ".QXa";
  }
  return "No se encuentra la definición de la tabla " + std::string(table) + " (" + where + ").";
}

std::int64_t FileLength(StoreContext& ctx, TableSlot& slot) {
  std::int64_t length = 0;
  RetryStep(ctx.port, slot.data_path.string(), [&] {
    // Flags are cleared first so an end-of-file left by an earlier short read does not make the
    // seek fail; a failed tellg returns false to RetryStep.
    slot.data.clear();
    slot.data.seekg(0, std::ios::end);
    const auto end = slot.data.tellg();
    if (end < 0) return false;
    length = static_cast<std::int64_t>(end);
    return true;
  });
  return length;
}

TableSlot& OpenSlot(StoreContext& ctx, int slot) {
  TableSlot& table = Slot(ctx, slot);
  if (!table.is_open()) {
    throw StopProgram("No hay ninguna tabla abierta en el canal " + std::to_string(slot) + ".");
  }
  return table;
}

template <typename Int>
Int RoundTo(double value) {
  // NaN gives 0 and values out of range clamp: 40000.0 as int16 gives 32767. nearbyint follows the
  // current rounding mode, to nearest even by default, so 2.5 gives 2.
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded <= static_cast<double>(std::numeric_limits<Int>::min())) {
    return std::numeric_limits<Int>::min();
  }
  if (rounded >= static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::numeric_limits<Int>::max();
  }
  return static_cast<Int>(rounded);
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  bool negative = false;
  // The sign is taken by hand because std::from_chars accepts a leading '-' but not '+'; a second
  // sign, as in "--5", then fails the digit check and gives 0.
  if (text[at] == '-' || text[at] == '+') {
    negative = text[at] == '-';
    ++at;
  }
  if (at >= text.size() ||
      !(std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.')) {
    return 0;
  }
  double value = 0;
  // Parsing stops at the first character that cannot continue the number: "  -12.5kg" gives -12.5
  // and "1,5" gives 1.
  const auto result = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (result.ec != std::errc()) return 0;
  return negative ? -value : value;
}

std::string PackedNumber(int type, double value) {
  switch (type) {
    case 1:
      return PackInteger(RoundTo<std::int16_t>(value));
    case 4:
      return PackLong(RoundTo<std::int32_t>(value));
    case 2:
    case 6:
      return PackSingle(static_cast<float>(value));
    default:
      return PackDouble(value);
  }
}

double UnpackedNumber(int type, std::string_view bytes) {
  switch (type) {
    case 1:
      return UnpackInteger(bytes);
    case 4:
      return UnpackLong(bytes);
    case 2:
    case 6:
      return UnpackSingle(bytes);
    default:
      return UnpackDouble(bytes);
  }
}

namespace {

std::string PackedField(const TableField& field) {
  if (IsNumericType(field.type)) return PackedNumber(field.type, LeadingNumber(field.value));
  return field.value;
}

}  // namespace

// Types 3 and 7 are decoded as doubles; any other type not listed returns its stored bytes
// unchanged, blanks included.
std::string DecodedField(const TableField& field, std::string_view bytes, RealNotation notation) {
  switch (field.type) {
    case 1:
      return std::to_string(UnpackInteger(bytes));
    case 4:
      return std::to_string(UnpackLong(bytes));
    case 2:
    case 6:
      return RealText(UnpackSingle(bytes), notation);
    case 3:
    case 7:
      return RealText(UnpackDouble(bytes), notation);
    default:
      return std::string(bytes);
  }
}

std::filesystem::path DataFilePath(const StoreContext& ctx, std::string_view table) {
  // With table PLANC and company "01" the name is PLANC01.QXd in the data folder.
  return ResolvePath(JoinPath(ctx.data_folder, std::string(table) + ctx.company_code + ".QXd"));
}

std::filesystem::path IndexFilePath(const StoreContext& ctx, std::string_view table) {
  return ResolvePath(JoinPath(ctx.data_folder, std::string(table) + ctx.company_code + ".QXC"));
}

void EmptyTableFiles(const StoreContext& ctx, std::string_view table) {
  // Each path goes to CreateEmptyFile; a std::system_error from it becomes a StopProgram naming
  // that path.
  for (const auto& path : {DataFilePath(ctx, table), IndexFilePath(ctx, table)}) {
    try {
      CreateEmptyFile(path);
    } catch (const std::system_error&) {
      throw StopProgram("No se puede crear el archivo " + path.string() + ".");
    }
  }
}

std::filesystem::path DefinitionPath(const StoreContext& ctx, std::string_view table) {
  return ResolvePath(JoinPath(ctx.program_folder, std::string(table) + ".QXa"));
}

TableSlot& Slot(StoreContext& ctx, int slot) {
  if (slot < 1 || slot > kTableSlotCount) {
    throw StopProgram("Número de tabla fuera de límites: " + std::to_string(slot) + ".");
  }
  return ctx.tables[static_cast<std::size_t>(slot)];
}

void OpenTable(StoreContext& ctx, int slot, std::string_view table, bool with_index) {
  TableSlot& target = Slot(ctx, slot);
  // The fields are loaded before the old file is closed, so a missing or damaged definition throws
  // before the data file is touched, though the slot's fields are already reset by then.
  const std::string definition = ReadWholeFile(DefinitionPath(ctx, table));
  LoadFieldDefinitions(definition, table, MissingDefinitionMessage(ctx, table), target);
  CloseTable(ctx, slot);

  target.data_path = DataFilePath(ctx, table);
  // Opening an fstream with in | out fails for a file that does not exist, so a missing data file
  // is created empty first.
  if (!FileExists(target.data_path)) {
    try {
      CreateEmptyFile(target.data_path);
    } catch (const std::exception&) {
      throw StopProgram("No se puede crear el archivo " + target.data_path.string() + ".");
    }
  }
  target.data.open(target.data_path, std::ios::in | std::ios::out | std::ios::binary);
  if (!target.data.is_open()) {
    throw StopProgram("No se puede abrir el archivo " + target.data_path.string() + ".");
  }
  // Without index the keys stay empty, as LoadFieldDefinitions left them, so KeyText yields an
  // empty string.
  if (!with_index) return;

  LoadKeyDefinitions(definition, target);
  const std::filesystem::path index_path = IndexFilePath(ctx, table);
  const IndexStatus opened = OpenTableIndex(ctx, slot, index_path);
  // An existing index that opens is used as is; kCannotOpen stops the run, while any other status
  // falls through to BuildTableIndex.
  if (opened == IndexStatus::kOk) return;
  if (opened == IndexStatus::kCannotOpen) {
    throw StopProgram("El índice " + index_path.string() + " no se puede abrir.");
  }
  const IndexStatus built = BuildTableIndex(ctx, slot, index_path);
  if (built == IndexStatus::kOk) return;
  if (built == IndexStatus::kCannotWrite) {
    throw StopProgram("No se puede crear el índice " + index_path.string() + ".");
  }
  // The message names the build as the engine's command channel spells it.
  const KeyDimensions sizes = KeySizes(target);
  throw StopProgram("Error del motor de índices \r" + BlankSigned(StatusNumber(built)) + "/C/" +
                    index_path.string() + "/" + BlankSigned(sizes.longest) + "/" +
                    BlankSigned(sizes.count) + "/A/" + BlankSigned(slot) + " al crear el índice.");
}

void CloseTable(StoreContext& ctx, int slot) {
  TableSlot& table = Slot(ctx, slot);
  if (table.data.is_open()) table.data.close();
  table.data.clear();
  table.data_path.clear();
}

void CloseTables(StoreContext& ctx) {
  for (int slot = 1; slot <= kTableSlotCount; ++slot) CloseTable(ctx, slot);
}

namespace {

// "\" + key 1 + "\" + key 2 ..., each part cut from `bytes_of`(field), the field's bytes.
template <typename BytesOf>
std::string KeyTextFrom(const TableSlot& slot, BytesOf bytes_of) {
  // Each key begins with a backslash and its parts follow in order: key 1 taking first 2, length 2
  // of "ABCD" and key 2 taking the whole of "XY" give \BC\XY.
  std::string text;
  for (const std::vector<KeyPart>& key : slot.keys) {
    text += '\\';
    for (const KeyPart& part : key) {
      const std::string_view value = bytes_of(slot.Field(part.position));
      text.append(value.substr(static_cast<std::size_t>(part.first - 1),
                               static_cast<std::size_t>(part.length)));
    }
  }
  return text;
}

}  // namespace

std::string KeyText(const TableSlot& slot) {
  return KeyTextFrom(slot, [](const TableField& field) { return std::string_view(field.value); });
}

std::int64_t RecordCount(StoreContext& ctx, int slot) {
  TableSlot& table = OpenSlot(ctx, slot);
  if (table.record_length <= 0) return 0;
  // Integer division drops a trailing partial record: 1050 bytes of 100-byte records count as 10.
  return FileLength(ctx, table) / table.record_length;
}

std::string ReadBytes(StoreContext& ctx, int slot, std::int64_t offset, std::int64_t count) {
  TableSlot& table = OpenSlot(ctx, slot);
  std::string bytes;
  RetryStep(ctx.port, table.data_path.string(), [&] {
    // The buffer is refilled on each attempt; a short read at end of file is not a failure, and
    // the result is cut to gcount, so it can hold fewer than count bytes.
    bytes.assign(static_cast<std::size_t>(count), '\0');
    table.data.clear();
    if (!table.data.seekg(offset)) return false;
    table.data.read(bytes.data(), count);
    if (table.data.bad()) return false;
    bytes.resize(static_cast<std::size_t>(table.data.gcount()));
    return true;
  });
  return bytes;
}

void WriteBytes(StoreContext& ctx, int slot, std::int64_t offset, std::string_view bytes) {
  TableSlot& table = OpenSlot(ctx, slot);
  RetryStep(ctx.port, table.data_path.string(), [&] {
    table.data.clear();
    if (!table.data.seekp(offset)) return false;
    table.data.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return table.data.good();
  });
}

bool ReadRecord(StoreContext& ctx, int slot, std::int64_t n) {
  // Record numbers start at 1; a zero or negative n, or a record cut short by the end of the file,
  // returns false and leaves every value buffer as it was.
  if (n <= 0) return false;
  TableSlot& table = OpenSlot(ctx, slot);
  const std::int64_t length = table.record_length;
  const std::string record = ReadBytes(ctx, slot, (n - 1) * length, length);
  if (static_cast<std::int64_t>(record.size()) < length) return false;
  for (TableField& field : table.fields) {
    field.value =
        DecodedField(field, std::string_view(record).substr(field.offset, field.stored_width));
  }
  return true;
}

namespace {

// The value buffers laid out as a record, numeric fields packed from their text.
std::string PackedRecord(const TableSlot& table) {
  std::string record;
  record.reserve(static_cast<std::size_t>(table.record_length));
  for (const TableField& field : table.fields) {
    std::string bytes = PackedField(field);
    // Each packed field is padded with blanks or cut to its stored width: a 4-byte single in an
    // 8-byte field is followed by four blanks.
    bytes.resize(static_cast<std::size_t>(field.stored_width), ' ');
    record += bytes;
  }
  return record;
}

// Gives the record of keys `key_text` its number through the slot's index and writes `record`
// there; any answer but a record number stops the program.
std::int64_t InsertWithKeys(StoreContext& ctx, int slot, const std::string& key_text,
                            std::string_view record, bool indexados_message) {
  const IndexRecord inserted = InsertKeys(ctx, slot, key_text);
  if (!inserted) {
    // The message names the insert as the engine's command channel spells it.
    const std::string start = indexados_message ? "ERROR INDEXADOS" : "Error del índice";
    throw StopProgram(start + " " + BlankSigned(StatusNumber(inserted.status)) + " I\\" +
                      std::to_string(slot) + key_text);
  }
  // The record is written only after the index has placed its keys, at the record number the
  // engine returned.
  WriteBytes(ctx, slot, (inserted.record - 1) * OpenSlot(ctx, slot).record_length, record);
  return inserted.record;
}

}  // namespace

void WriteRecord(StoreContext& ctx, int slot, std::int64_t n) {
  TableSlot& table = OpenSlot(ctx, slot);
  WriteBytes(ctx, slot, (n - 1) * table.record_length, PackedRecord(table));
}

// Keys are cut from the text value buffers while the record stored is their packed form;
// InsertRecordImage instead cuts the keys from the record bytes themselves.
std::int64_t InsertRecord(StoreContext& ctx, int slot, bool indexados_message) {
  TableSlot& table = OpenSlot(ctx, slot);
  return InsertWithKeys(ctx, slot, KeyText(table), PackedRecord(table), indexados_message);
}

std::int64_t InsertRecordImage(StoreContext& ctx, int slot, std::string_view record,
                               bool indexados_message) {
  // Each field's bytes are the slice of record at its offset and stored width, so numeric key
  // parts carry packed bytes.
  const std::string key_text = KeyTextFrom(OpenSlot(ctx, slot), [&](const TableField& field) {
    return record.substr(static_cast<std::size_t>(field.offset),
                         static_cast<std::size_t>(field.stored_width));
  });
  return InsertWithKeys(ctx, slot, key_text, record, indexados_message);
}

std::string ReadField(StoreContext& ctx, int slot, std::int64_t n, int position) {
  TableSlot& table = OpenSlot(ctx, slot);
  // An invalid record number or position, or a short read past the end, returns an empty string;
  // the bytes are returned as stored, not decoded.
  if (n <= 0 || position < 1 || position > table.field_count()) return {};
  const TableField& field = table.Field(position);
  std::string bytes =
      ReadBytes(ctx, slot, (n - 1) * table.record_length + field.offset, field.stored_width);
  if (static_cast<int>(bytes.size()) < field.stored_width) return {};
  return bytes;
}

void ReadLeadFields(StoreContext& ctx, int slot, std::int64_t n) {
  TableSlot& table = OpenSlot(ctx, slot);
  // Only the first one or two fields are read; a field whose read comes back empty keeps its
  // previous buffer, and the raw bytes are stored without decoding.
  for (int position = 1; position <= std::min(2, table.field_count()); ++position) {
    std::string bytes = ReadField(ctx, slot, n, position);
    if (!bytes.empty()) table.Field(position).value = std::move(bytes);
  }
}

void AppendBlock(StoreContext& ctx, int slot, std::string_view records) {
  TableSlot& table = OpenSlot(ctx, slot);
  if (records.empty()) return;
  std::int64_t end = FileLength(ctx, table);
  // The end is rounded down to a whole record so a trailing partial record is overwritten: a
  // 1050-byte file with 100-byte records gets the block at byte 1000.
  if (table.record_length > 0) end -= end % table.record_length;
  WriteBytes(ctx, slot, end, records);
}

}  // namespace xfer
