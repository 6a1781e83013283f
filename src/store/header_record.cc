/*
 * Reads and writes the fixed-size company header record. HeaderRecord gives typed access to a
 * buffer the caller owns, and free functions move the record between StoreContext::header and the
 * header channel stream, or read it straight from a file. Texts are blank-padded, and numbers are
 * packed by the codecs at 8 or 4 bytes. OpenHeaderChannel must precede ReadHeaderRecord and
 * WriteHeaderRecord.
 */
#include "store/header_record.h"

#include <cerrno>
#include <cstdlib>

#include "platform/file_error.h"
#include "platform/paths.h"
#include "store/codecs.h"

namespace xfer {

namespace {

// The last two digits of `value`, without its sign.
std::string TwoDigits(int value) { return ZeroPadded(std::abs(value % 100), 2); }

}  // namespace

void HeaderRecord::SetText(HeaderSpan field, std::string_view text) {
  // Longer text is cut and shorter text padded with blanks, so bytes_ keeps its size.
  std::string value(text.substr(0, field.width));
  value.resize(field.width, ' ');
  bytes_.replace(field.offset, field.width, value);
}

void HeaderRecord::Clear(HeaderSpan field) {
  bytes_.replace(field.offset, field.width, field.width, '\0');
}

double HeaderRecord::Double(HeaderSpan field) const {
  // Always eight bytes from the field's offset, whatever the span's width says.
  return UnpackDouble(std::string_view(bytes_).substr(field.offset, 8));
}

void HeaderRecord::SetDouble(HeaderSpan field, double value) {
  bytes_.replace(field.offset, 8, PackDouble(value));
}

std::int32_t HeaderRecord::Long(HeaderSpan field) const {
  return UnpackLong(std::string_view(bytes_).substr(field.offset, 4));
}

void HeaderRecord::SetLong(HeaderSpan field, std::int32_t value) {
  bytes_.replace(field.offset, 4, PackLong(value));
}

// 2003 and 3 both store "03", and so does -2003, since -2003 % 100 is -3 and the sign is dropped.
void HeaderRecord::SetFiscalYear(int year) { SetText(HeaderField::kFiscalYear, TwoDigits(year)); }

void HeaderRecord::SetFirstMonth(int month) { SetText(HeaderField::kFirstMonth, TwoDigits(month)); }

std::array<int, 5> HeaderRecord::LevelLengths() const {
  std::array<int, 5> lengths{};
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const char c = bytes_[HeaderField::kLevelLengths.offset + i];
    // The level lengths "234  " give 2, 3, 4, 0, 0.
    lengths[i] = (c >= '0' && c <= '9') ? c - '0' : 0;
  }
  return lengths;
}

void OpenHeaderChannel(StoreContext& context, const std::filesystem::path& path) {
  // Any channel still open is closed first, and its state flags are cleared.
  CloseHeaderChannel(context);
  const std::filesystem::path target = ResolvePath(path);
  if (!FileExists(target)) CreateEmptyFile(target);
  // errno is zeroed so that the FileError reports the error of this open, not an older one.
  errno = 0;
  context.header_channel.open(target, std::ios::in | std::ios::out | std::ios::binary);
  if (!context.header_channel) throw FileError("No se puede abrir", target, errno);
  context.header_path = target;
}

void CloseHeaderChannel(StoreContext& context) {
  if (context.header_channel.is_open()) context.header_channel.close();
  context.header_channel.clear();
}

void ReadHeaderRecord(StoreContext& context) {
  std::string record(kHeaderSize, '\0');
  // Flags are cleared before seeking, since an earlier failure would block the seek. They are
  // cleared again after reading, since a file shorter than 182 bytes sets eof and fail; the
  // missing bytes stay 0.
  context.header_channel.clear();
  context.header_channel.seekg(0);
  context.header_channel.read(record.data(), static_cast<std::streamsize>(kHeaderSize));
  context.header_channel.clear();
  context.header = std::move(record);
}

void WriteHeaderRecord(StoreContext& context) {
  if (!context.header_channel.is_open()) {
    // EBADF is reported when no channel is open.
    throw FileError("No se puede escribir", context.header_path, EBADF);
  }
  errno = 0;
  context.header_channel.clear();
  context.header_channel.seekp(0);
  context.header_channel.write(context.header.data(), static_cast<std::streamsize>(kHeaderSize));
  context.header_channel.flush();
  if (!context.header_channel) throw FileError("No se puede escribir", context.header_path, errno);
}

std::string ReadHeaderFile(const std::filesystem::path& path) {
  std::string record(kHeaderSize, '\0');
  // A file that cannot be opened reads nothing, so the result stays all zeros.
  std::ifstream in(ResolvePath(path), std::ios::binary);
  in.read(record.data(), static_cast<std::streamsize>(kHeaderSize));
  return record;
}

}  // namespace xfer
