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

class SourceFile {
 public:
  // Opens `path` for reading. A missing file gives an empty SourceFile (exists() is false).
  explicit SourceFile(const std::filesystem::path& path);

  bool exists() const { return exists_; }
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
  std::uint64_t size_ = 0;
};

}  // namespace xfer
