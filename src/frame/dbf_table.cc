/*
 * Parses the fixed header and field descriptors of a table file into DbfTable and reads its
 * records. The constructor checks the header against the file size, throwing through Refuse, and
 * lays the fields end to end after the one-byte deletion flag. ReadRecord copies one record's
 * bytes into every field value, and FindField and FieldText locate fields by name and inside a
 * record. DbfNumber parses numeric field text on its own.
 */
#include "frame/dbf_table.h"

#include <charconv>

#include "store/stop_program.h"

namespace xfer {

namespace {

constexpr std::size_t kFileHeaderLength = 32;
constexpr std::size_t kDescriptorLength = 32;
constexpr std::size_t kNameLength = 10;
constexpr std::size_t kWidthByte = 16;
constexpr char kTerminator = 0x0D;

std::int32_t Little32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Byte i is shifted by 8*i: bytes 10 27 00 00 (hex) give 10000.
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return static_cast<std::int32_t>(value);
}

std::int16_t Little16(std::string_view bytes, std::size_t at) {
  const auto value = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                                static_cast<unsigned char>(bytes[at + 1]) << 8);
  // The result is signed, so a stored length above 32767 comes out negative and is refused below.
  return static_cast<std::int16_t>(value);
}

}  // namespace

DbfTable::DbfTable(const std::filesystem::path& path) : source_(path) {
  // Field 0 is added before any check, so field(0) exists even for an empty file.
  fields_.push_back(DbfField{"", 1, 0, " "});
  // An empty file returns here with both lengths 0, which later code treats as "no records".
  if (source_.size() == 0) return;
  if (source_.size() < 12) Refuse("el fichero es más corto que su cabecera");

  const std::string head = source_.Read(0, 12);
  record_count_ = Little32(head, 4);
  const int header_length = Little16(head, 8);
  const int record_length = Little16(head, 10);
  if (header_length < static_cast<int>(kFileHeaderLength) ||
      static_cast<std::uint64_t>(header_length) > source_.size()) {
    Refuse("longitud de cabecera " + std::to_string(header_length) + " con un fichero de " +
           std::to_string(source_.size()) + " bytes");
  }
  if (record_length <= 0) Refuse("longitud de registro " + std::to_string(record_length));
  header_length_ = static_cast<std::size_t>(header_length);
  record_length_ = static_cast<std::size_t>(record_length);

  const std::string header = source_.Read(0, header_length_);
  // A header of 97 bytes gives (97-32)/32 = 2 descriptors; the remaining byte is left for the
  // terminator. Each descriptor then lies wholly inside `header`, so base+16 is in range.
  const std::size_t count = (header_length_ - kFileHeaderLength) / kDescriptorLength;
  std::size_t offset = 1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t base = kFileHeaderLength + i * kDescriptorLength;
    if (header[base] == kTerminator) break;  // a header padded beyond its descriptors
    DbfField field;
    field.name = header.substr(base, kNameLength);
    // The width is read unsigned, so it can be up to 255.
    field.width = static_cast<unsigned char>(header[base + kWidthByte]);
    // Offsets start at 1, after the deletion flag.
    field.offset = offset;
    field.value.assign(field.width, ' ');
    offset += field.width;
    fields_.push_back(std::move(field));
  }
  // Widths 10 and 20 end at offset 31; a record length of 31 fits, while 30 is refused.
  if (offset > record_length_) {
    Refuse("sus campos ocupan " + std::to_string(offset) + " bytes y el registro " +
           std::to_string(record_length_));
  }
}

void DbfTable::Refuse(const std::string& why) const {
  throw StopProgram("La tabla dBase " + source_.path().string() + " no es válida: " + why);
}

std::int64_t DbfTable::stored_records() const {
  // With 1000 bytes, a 97-byte header and 31-byte records, (1000-97)/31 gives 29 records, and the
  // last 4 bytes are ignored.
  if (record_length_ == 0 || source_.size() <= header_length_) return 0;
  return static_cast<std::int64_t>((source_.size() - header_length_) / record_length_);
}

bool DbfTable::ReadRecord(std::int64_t n) {
  if (n <= 0 || n > stored_records()) return false;
  const std::string record = source_.Read(
      header_length_ + static_cast<std::uint64_t>(n - 1) * record_length_, record_length_);
  // Values are assigned only after a whole record was read, so a short read leaves every field as
  // it was.
  if (record.size() != record_length_) return false;
  for (DbfField& field : fields_) field.value.assign(record, field.offset, field.width);
  return true;
}

int DbfTable::FindField(std::string_view name, DbfMatch match, int previous) const {
  std::string wanted(name);
  // With kExact, "COD" becomes four bytes ending in NUL, compared with the first four bytes of
  // each stored name.
  if (match == DbfMatch::kExact) wanted.push_back('\0');
  int found = previous;
  // The scan starts at 1 so the deletion flag never matches, and later matches overwrite earlier
  // ones, which returns the last.
  for (std::size_t i = 1; i < fields_.size(); ++i) {
    if (std::string_view(fields_[i].name).substr(0, wanted.size()) == wanted) {
      found = static_cast<int>(i);
    }
  }
  return found;
}

double DbfNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // The sign is consumed separately, so `first` marks the first digit or point.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const std::size_t first = i;
  std::uint64_t mantissa = 0;
  int digits = 0;
  int decimals = -1;  // digits after the point; -1 before it
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      ++digits;
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      break;
    }
  }
  double value = 0;
  // Up to 15 digits fit exactly in a double, and decimals never exceed digits, so kPowers is
  // indexed at most at 15. For " -12.50", 1250 / 1e2 gives 12.5, and the sign then makes it -12.5.
  if (digits <= 15) {
    // Exact mantissa and power of ten: one correctly rounded division, as from_chars would give.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    value = static_cast<double>(mantissa) / kPowers[decimals < 0 ? 0 : decimals];
  } else {
    // Longer numbers are parsed from the digits and point alone; if from_chars fails, value keeps
    // 0.
    std::from_chars(text.data() + first, text.data() + i, value, std::chars_format::fixed);
  }
  return negative ? -value : value;
}

}  // namespace xfer
