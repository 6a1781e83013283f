// Positioned reads of an index file through a small cache of pages, so that the first steps of
// every binary search are served from memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace xfer {

class IndexReader {
 public:
  IndexReader() = default;

  // Opens `path` for reading; false when it cannot be opened. Forgets every cached page.
  bool Open(const std::filesystem::path& path);
  void Close();

  // Copies `count` bytes from `offset` to `to`. False when the file ends before them.
  bool Read(std::uint64_t offset, char* to, std::size_t count);

 private:
  static constexpr std::size_t kPageSize = 4096;
  static constexpr std::size_t kPageCount = 64;

  struct Page {
    std::uint64_t number = ~std::uint64_t{0};
    std::uint64_t used = 0;
    std::size_t size = 0;
    std::vector<char> bytes;
  };
  const Page* Fetch(std::uint64_t number);

  std::ifstream in_;
  std::vector<Page> pages_;
  std::uint64_t clock_ = 0;
};

}  // namespace xfer
