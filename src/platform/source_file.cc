/*
 * Opens and sizes the file once, in the constructor; each Read then seeks within that stream and
 * is clamped to the size found at opening.
 */
#include "platform/source_file.h"

#include <cerrno>
#include <system_error>

#include "platform/file_error.h"
#include "platform/paths.h"

namespace xfer {

SourceFile::SourceFile(const std::filesystem::path& path) : path_(ResolvePath(path)) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path_, ec);
  // A status error also leaves the state kMissing, so an unreachable path reads as a missing file.
  if (!std::filesystem::exists(status)) return;
  if (!std::filesystem::is_regular_file(status)) {
    state_ = SourceState::kNotAFile;
    return;
  }
  errno = 0;
  in_.open(path_, std::ios::binary | std::ios::in);
  if (!in_) {
    state_ = SourceState::kUnreadable;
    reason_ = FileErrorReason(errno);
    return;
  }
  exists_ = true;
  state_ = SourceState::kReadable;
  size_ = std::filesystem::file_size(path_, ec);
  // A size that cannot be read counts as zero, so every Read then returns nothing.
  if (ec) size_ = 0;
}

std::string SourceFile::Read(std::uint64_t offset, std::size_t count) {
  std::string bytes;
  Read(offset, count, bytes);
  return bytes;
}

void SourceFile::Read(std::uint64_t offset, std::size_t count, std::string& bytes) {
  bytes.clear();
  if (!exists_ || offset >= size_) return;
  if (count > size_ - offset) count = static_cast<std::size_t>(size_ - offset);
  bytes.resize(count);
  // Clears the end-of-file state an earlier read may have left, which would make seekg fail.
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(offset));
  in_.read(bytes.data(), static_cast<std::streamsize>(count));
  // Shrinks to the bytes actually read if the file became shorter after it was opened.
  bytes.resize(static_cast<std::size_t>(in_.gcount()));
}

std::string SourceFile::ReadAll() { return Read(0, static_cast<std::size_t>(size_)); }

}  // namespace xfer
