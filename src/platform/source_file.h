// Read-only access to a file of a source package.
//
// Source data are only read: a SourceFile never creates, truncates or writes its file, and a
// missing file reads as an empty one. The name is matched without regard to case.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace xfer {

// What was found at a source path.
enum class SourceState {
  kReadable,
  kMissing,     // nothing there
  kNotAFile,    // a folder or another kind of entry
  kUnreadable,  // a file that cannot be opened (permission, ...); reason() says why
};

class SourceFile {
 public:
  // Opens `path` for reading. A missing, unreadable or non-regular file gives an empty
  // SourceFile (exists() is false); state() tells which.
  explicit SourceFile(const std::filesystem::path& path);

  bool exists() const { return exists_; }
  SourceState state() const { return state_; }
  // Why an unreadable file could not be opened, from the system; empty otherwise.
  const std::string& reason() const { return reason_; }
  std::uint64_t size() const { return size_; }
  const std::filesystem::path& path() const { return path_; }

  // Up to `count` bytes from byte `offset`; fewer at the end of the file, none past it.
  std::string Read(std::uint64_t offset, std::size_t count);
  // The same into `bytes`, whose storage is reused: reading a file in blocks allocates once.
  void Read(std::uint64_t offset, std::size_t count, std::string& bytes);

  // The whole file. REQUIRES: the file fits in memory (small tables and text exports only).
  std::string ReadAll();

 private:
  std::filesystem::path path_;
  std::ifstream in_;
  bool exists_ = false;
  SourceState state_ = SourceState::kMissing;
  std::string reason_;
  std::uint64_t size_ = 0;
};

}  // namespace xfer
