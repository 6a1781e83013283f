/*
 * DumpTable opens the file, refuses a missing or empty one, tells its kind from its name and hands
 * it to one of three writers. A data file is decoded through its table definition loaded into a
 * TableSlot; its records are read in blocks of about 1 MiB and written one line each, or, with a
 * key, first ordered in memory by KeyOrder and then read again one by one in that order. Every
 * failure goes through Refuse, which throws StopProgram with the file path in front of the reason.
 * The location-list writer builds its whole text before writing, so a bad line leaves `out`
 * untouched.
 */
#include "frame/table_dump.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/paths.h"
#include "platform/source_file.h"
#include "store/codecs.h"
#include "store/header_record.h"
#include "store/index_engine_build.h"
#include "store/stop_program.h"
#include "store/table_definition.h"
#include "store/table_dictionary.h"
#include "store/text_encoding.h"

namespace xfer {

namespace {

namespace fs = std::filesystem;

// Records are read in blocks of about this many bytes.
constexpr std::uint64_t kBlockBytes = std::uint64_t{1} << 20;

enum class FileKind { kData, kHeader, kLocationList, kOther };

// Names are compared without regard to case; a data stem needs more than two characters because
// DumpData takes its last two off as the company code ("DIARIO01.QXd" reads table "DIARIO"), and a
// location list's stem is "UBICA" plus exactly two characters.
FileKind KindOf(const fs::path& path) {
  const std::string extension = path.extension().string();
  const std::string stem = path.stem().string();
  if (SameName(extension, ".QXt")) return FileKind::kHeader;
  if (SameName(extension, ".QXd") && stem.size() > 2) return FileKind::kData;
  if (SameName(extension, ".QXG") && stem.size() == 7 && SameName(stem.substr(0, 5), "UBICA")) {
    return FileKind::kLocationList;
  }
  return FileKind::kOther;
}

[[noreturn]] void Refuse(const fs::path& file, std::string_view why) {
  throw StopProgram(file.string() + ": " + std::string(why));
}

// A stored text as shown: bytes of code 0 as blanks, trailing blanks cut, in UTF-8.
std::string ShownText(std::string_view bytes) {
  std::string text(bytes);
  std::replace(text.begin(), text.end(), '\0', ' ');
  // A text of blanks only gives npos, and npos + 1 wraps to 0, so all of it is erased; conversion
  // to UTF-8 comes after trimming, on single bytes.
  text.erase(text.find_last_not_of(' ') + 1);
  return Cp1252ToUtf8(text);
}

std::string FieldText(const TableField& field, std::string_view bytes) {
  if (!IsNumericType(field.type)) return ShownText(bytes);
  // A numeric field of blanks only shows empty instead of being decoded.
  if (bytes.find_first_not_of(' ') == std::string_view::npos) return {};
  return DecodedField(field, bytes, RealNotation::kFixed);
}

// One line of the texts `text(field)` of every field, in position order, separated by "|".
template <typename Text>
void WriteLine(const TableSlot& slot, Text text, std::ostream& out) {
  for (const TableField& field : slot.fields) {
    // The separator goes before every field but the first, told apart by address.
    if (&field != &slot.fields.front()) out << '|';
    out << text(field);
  }
  out << '\n';
}

void WriteRecordLine(const TableSlot& slot, std::string_view record, std::ostream& out) {
  WriteLine(
      slot,
      [record](const TableField& field) {
        // offset and stored_width come from the definition; substr shortens the slice when it runs
        // past the record's end.
        return FieldText(field, record.substr(static_cast<std::size_t>(field.offset),
                                              static_cast<std::size_t>(field.stored_width)));
      },
      out);
}

// Loads the fields of the definition of `table`, and its keys when `with_keys`, into `slot`.
void LoadDefinition(const fs::path& program_folder, const std::string& table, bool with_keys,
                    const fs::path& file, TableSlot& slot) {
  // The definition is table + ".QXa" in the program folder, not beside the data file.
  SourceFile definition(JoinPath(program_folder, table + ".QXa"));
  const std::string bytes = definition.ReadAll();
  try {
    LoadFieldDefinitions(
        bytes, table, "no es una tabla de Tabulon: no hay definición " + definition.path().string(),
        slot);
    // Keys are loaded only when the records are to be ordered by one.
    if (with_keys) LoadKeyDefinitions(bytes, slot);
  } catch (const StopProgram& stop) {
    // The loader's failure is thrown again under the data file's name, the file the user asked
    // for.
    Refuse(file, stop.what());
  }
}

// The `count` bytes at `offset` of `data`, which holds them unless it changed while being read.
void ReadWhole(SourceFile& data, std::uint64_t offset, std::uint64_t count, std::string& bytes) {
  data.Read(offset, static_cast<std::size_t>(count), bytes);
  // A short read means the file shrank after its size was taken.
  if (bytes.size() < count) Refuse(data.path(), "el archivo cambió mientras se leía");
}

// Calls visit(n, record) for records n = 0 .. count - 1 of `data`, reading them in blocks.
template <typename Visit>
void ForEachRecord(SourceFile& data, std::uint64_t length, std::uint64_t count, Visit visit) {
  // Example: records of 100 bytes give 10485 per block, 1048500 bytes a read; a record longer than
  // a block is read one per block thanks to the minimum of 1.
  const std::uint64_t block_records = std::max<std::uint64_t>(1, kBlockBytes / length);
  std::string block;
  for (std::uint64_t first = 0; first < count; first += block_records) {
    const std::uint64_t records = std::min(block_records, count - first);
    ReadWhole(data, first * length, records * length, block);
    for (std::uint64_t i = 0; i < records; ++i) {
      // The views point into `block`, which the next read overwrites, so `visit` must not keep
      // them.
      visit(first + i, std::string_view(block).substr(i * length, length));
    }
  }
}

// The record numbers (from 0) of the `count` records of `data` in the order of key `key`.
std::vector<std::uint64_t> KeyOrder(SourceFile& data, const TableSlot& slot, int key,
                                    std::uint64_t count) {
  // Keys are numbered from 1.
  const KeyLayout layout = KeyLayouts(slot)[static_cast<std::size_t>(key - 1)];
  const std::size_t key_length = layout.key_length;
  // Every key takes the same key_length bytes, so key n starts at n * key_length; the parts are
  // copied one after another in layout order.
  std::string keys(count * key_length, ' ');
  ForEachRecord(data, static_cast<std::uint64_t>(slot.record_length), count,
                [&](std::uint64_t n, std::string_view record) {
                  char* at = keys.data() + n * key_length;
                  for (const auto& [offset, length] : layout.parts) {
                    std::memcpy(at, record.data() + offset, length);
                    at += length;
                  }
                });
  const auto key_of = [&](std::uint64_t n) {
    return std::string_view(keys).substr(n * key_length, key_length);
  };
  std::vector<std::uint64_t> order(count);
  std::iota(order.begin(), order.end(), std::uint64_t{0});
  // Keys compare as unsigned bytes; stable_sort keeps records with equal keys in record order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint64_t a, std::uint64_t b) { return key_of(a) < key_of(b); });
  return order;
}

void DumpData(UserPort& port, const fs::path& program_folder, SourceFile& data, int key,
              std::ostream& out) {
  const fs::path& path = data.path();
  const std::string stem = path.stem().string();
  const std::string table = stem.substr(0, stem.size() - 2);
  TableSlot slot;
  LoadDefinition(program_folder, table, key > 0, path, slot);
  // Refused before any record is read.
  if (key > slot.key_count()) {
    Refuse(path, "la tabla " + table + " no tiene la clave " + std::to_string(key));
  }
  const auto length = static_cast<std::uint64_t>(slot.record_length);
  // Checked before count and rest divide by the length.
  if (length == 0) Refuse(path, "la definición de " + table + " no da longitud de registro");
  if (data.size() < length) {
    Refuse(path, "no es una tabla " + table + ": tiene " + std::to_string(data.size()) +
                     " bytes, menos que un registro (" + std::to_string(length) + " bytes)");
  }
  // 1050 bytes with records of 100 give 10 records and a warning for the other 50.
  const std::uint64_t count = data.size() / length;
  if (const std::uint64_t rest = data.size() % length; rest > 0) {
    port.ShowMessage(path.string() + ": los " + std::to_string(rest) +
                         " bytes tras el último registro completo no forman un registro y no se "
                         "muestran.",
                     "", Icon::kWarning, Buttons::kOk);
  }

  WriteLine(
      slot, [](const TableField& field) { return ShownText(field.name); }, out);
  if (key == 0) {
    ForEachRecord(data, length, count, [&](std::uint64_t, std::string_view record) {
      WriteRecordLine(slot, record, out);
    });
    return;
  }
  std::string record;
  // Each record in key order is read again alone at its offset, one read per record.
  for (const std::uint64_t n : KeyOrder(data, slot, key, count)) {
    ReadWhole(data, n * length, length, record);
    WriteRecordLine(slot, record, out);
  }
}

void DumpHeader(SourceFile& file, std::ostream& out) {
  // Checked before Read, so the header record is whole.
  if (file.size() < kHeaderSize) {
    Refuse(file.path(), "no es un archivo de cabecera: tiene " + std::to_string(file.size()) +
                            " bytes, menos que su registro (" + std::to_string(kHeaderSize) +
                            " bytes)");
  }
  std::string bytes = file.Read(0, kHeaderSize);
  const HeaderRecord header(bytes);
  const std::pair<const char*, HeaderSpan> texts[] = {
      {"Codigo", HeaderField::kCode},          {"Nombre", HeaderField::kName},
      {"Niveles", HeaderField::kLevelLengths}, {"LongitudCuenta", HeaderField::kAccountLength},
      {"MesInicio", HeaderField::kFirstMonth}, {"Ejercicio", HeaderField::kFiscalYear},
      {"Carpeta", HeaderField::kDataFolder},
  };
  for (const auto& [name, span] : texts) {
    out << name << ": " << ShownText(header.Text(span)) << '\n';
  }
  out << "SumaDebe: " << RealText(header.Double(HeaderField::kDebitSum), RealNotation::kFixed)
      << '\n';
  out << "SumaHaber: " << RealText(header.Double(HeaderField::kCreditSum), RealNotation::kFixed)
      << '\n';
}

// Lines end in CR LF (a bare LF, or none at the end of the file, is taken too); each is the
// three-character code, a tab and the name. Nothing is written unless every line is sound.
void DumpLocationList(SourceFile& file, std::ostream& out) {
  const std::string bytes = file.ReadAll();
  std::string text = "Codigo|Nombre\n";
  std::string_view rest = bytes;
  for (int line_number = 1; !rest.empty(); ++line_number) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // Without a final line feed the last piece is the rest of the file; after a final line feed
    // `rest` is empty and no empty line is checked.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // "001\tMadrid\r\n" passes as "001|Madrid"; an empty line inside the file is refused, being
    // shorter than 4.
    if (line.size() < 4 || line[3] != '\t') {
      Refuse(file.path(), "la línea " + std::to_string(line_number) +
                              " no es un código de tres caracteres, un tabulador y un nombre");
    }
    text += ShownText(line.substr(0, 3)) + '|' + ShownText(line.substr(4)) + '\n';
  }
  out << text;
}

}  // namespace

void DumpTable(UserPort& port, const fs::path& program_folder, const fs::path& file, int key,
               std::ostream& out) {
  SourceFile source(file);
  const fs::path& path = source.path();
  if (!source.exists()) Refuse(path, "no existe o no se puede leer");
  if (source.size() == 0) Refuse(path, "está vacío");
  const FileKind kind = KindOf(path);
  // A key is refused by the file's kind before anything is read.
  if (kind != FileKind::kData && key > 0) {
    Refuse(path, "solo un archivo de datos (.QXd) se lista por una clave");
  }
  switch (kind) {
    case FileKind::kData:
      return DumpData(port, program_folder, source, key, out);
    case FileKind::kHeader:
      return DumpHeader(source, out);
    case FileKind::kLocationList:
      return DumpLocationList(source, out);
    case FileKind::kOther:
      // Refuse does not return, so the switch needs no return after it.
      Refuse(path,
             "no es un archivo de Tabulon: ni datos (tabla + código + .QXd), ni cabecera (.QXt), "
             "ni lista de ubicaciones (UBICA + código + .QXG)");
  }
}

}  // namespace xfer
