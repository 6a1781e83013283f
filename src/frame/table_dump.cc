#include "frame/table_dump.h"

#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/paths.h"
#include "store/codecs.h"
#include "store/header_record.h"
#include "store/stop_program.h"
#include "store/table_dictionary.h"
#include "store/text_encoding.h"

namespace xfer {

namespace {

constexpr int kDumpSlot = 1;

std::string TrimmedText(std::string_view bytes) {
  const std::size_t end = bytes.find_last_not_of(' ');
  return Cp1252ToUtf8(end == std::string_view::npos ? std::string_view()
                                                    : bytes.substr(0, end + 1));
}

std::string FieldText(const TableField& field, std::string_view bytes) {
  if (bytes.find_first_not_of(' ') == std::string_view::npos) return {};
  return TrimmedText(DecodedField(field, bytes, RealNotation::kFixed));
}

void WriteLine(const TableSlot& slot, std::string_view record, std::ostream& out) {
  std::string line;
  for (const TableField& field : slot.fields) {
    if (&field != &slot.fields.front()) line += '|';
    line += FieldText(field, record.substr(static_cast<std::size_t>(field.offset),
                                           static_cast<std::size_t>(field.stored_width)));
  }
  out << line << '\n';
}

std::int64_t DumpHeader(const std::filesystem::path& file, std::ostream& out) {
  std::string bytes = ReadHeaderFile(file);
  const HeaderRecord header(bytes);
  const std::pair<const char*, HeaderSpan> texts[] = {
      {"Codigo", HeaderField::kCode},          {"Nombre", HeaderField::kName},
      {"Niveles", HeaderField::kLevelLengths}, {"LongitudCuenta", HeaderField::kAccountLength},
      {"MesInicio", HeaderField::kFirstMonth}, {"Ejercicio", HeaderField::kFiscalYear},
      {"Carpeta", HeaderField::kDataFolder},
  };
  for (const auto& [name, span] : texts)
    out << name << ": " << TrimmedText(header.Text(span)) << '\n';
  out << "SumaDebe: " << RealText(header.Double(HeaderField::kDebitSum), RealNotation::kFixed)
      << '\n';
  out << "SumaHaber: " << RealText(header.Double(HeaderField::kCreditSum), RealNotation::kFixed)
      << '\n';
  return 1;
}

}  // namespace

std::int64_t DumpTable(StoreContext& ctx, const std::filesystem::path& file, int key,
                       std::ostream& out) {
  const std::filesystem::path path = ResolvePath(file);
  const std::string extension = path.extension().string();
  if (SameName(extension, ".QXt")) return DumpHeader(path, out);
  const std::string stem = path.stem().string();
  if (!SameName(extension, ".QXd") || stem.size() < 3 || !FileExists(path)) {
    throw StopProgram("No es un archivo de datos de Tabulon: " + file.string());
  }
  ctx.data_folder = path.parent_path();
  ctx.company_code = stem.substr(stem.size() - 2);
  const std::string table = stem.substr(0, stem.size() - 2);

  OpenTable(ctx, kDumpSlot, table, key > 0);
  const TableSlot& slot = Slot(ctx, kDumpSlot);
  const std::int64_t length = slot.record_length;
  std::int64_t written = 0;
  if (key > 0) {
    if (key > slot.key_count()) {
      throw StopProgram("La tabla " + table + " no tiene la clave " + std::to_string(key) + ".");
    }
    const std::string slot_text = std::to_string(kDumpSlot);
    for (std::int16_t status = SendEngine(ctx, "F\\" + std::to_string(key) + "\\" + slot_text);
         status == 0; status = SendEngine(ctx, "N\\" + slot_text)) {
      const std::string record =
          ReadBytes(ctx, kDumpSlot, (ctx.engine_channel.record - 1) * length, length);
      if (static_cast<std::int64_t>(record.size()) < length) continue;
      WriteLine(slot, record, out);
      ++written;
    }
  } else if (length > 0) {
    const std::int64_t count = RecordCount(ctx, kDumpSlot);
    const std::int64_t block_records = std::max<std::int64_t>(1, (1 << 20) / length);
    for (std::int64_t first = 0; first < count; first += block_records) {
      const std::string block = ReadBytes(ctx, kDumpSlot, first * length,
                                          std::min(block_records, count - first) * length);
      for (std::size_t at = 0; at + static_cast<std::size_t>(length) <= block.size();
           at += static_cast<std::size_t>(length)) {
        WriteLine(slot, std::string_view(block).substr(at, static_cast<std::size_t>(length)), out);
        ++written;
      }
    }
  }
  CloseTables(ctx);
  SendEngine(ctx, "K");
  return written;
}

}  // namespace xfer
