/*
 * Serves reads of an index file from up to kPageCount cached pages of kPageSize bytes each. A page
 * is read on first use, and once every slot is taken the least recently used page is replaced.
 * Read copies across page borders.
 */
#include "store/index_engine_reader.h"

#include <algorithm>
#include <cstring>

namespace xfer {

bool IndexReader::Open(const std::filesystem::path& path) {
  Close();
  in_.open(path, std::ios::binary);
  return in_.is_open();
}

void IndexReader::Close() {
  if (in_.is_open()) in_.close();
  // Clears the flags left by earlier reads and drops pages cached from the previous file.
  in_.clear();
  pages_.clear();
}

const IndexReader::Page* IndexReader::Fetch(std::uint64_t number) {
  // Each fetch ticks the clock, so `used` orders the pages by their last use.
  ++clock_;
  for (Page& page : pages_) {
    if (page.number == number) {
      page.used = clock_;
      return &page;
    }
  }
  Page* page = nullptr;
  if (pages_.size() < kPageCount) {
    page = &pages_.emplace_back();
    page->bytes.resize(kPageSize);
  } else {
    page = &*std::min_element(pages_.begin(), pages_.end(),
                              [](const Page& a, const Page& b) { return a.used < b.used; });
  }
  // A read that hit the end leaves the stream failed, so its flags are cleared before seeking.
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(number * kPageSize));
  in_.read(page->bytes.data(), static_cast<std::streamsize>(kPageSize));
  page->size = static_cast<std::size_t>(in_.gcount());
  // A page with no bytes gets the all-ones number, so no later lookup matches it.
  page->number = page->size > 0 ? number : ~std::uint64_t{0};
  page->used = clock_;
  return page->size > 0 ? page : nullptr;
}

bool IndexReader::Read(std::uint64_t offset, char* to, std::size_t count) {
  while (count > 0) {
    const Page* page = Fetch(offset / kPageSize);
    const std::size_t at = static_cast<std::size_t>(offset % kPageSize);
    // An offset past the bytes of a short last page means the file ended.
    if (page == nullptr || at >= page->size) return false;
    const std::size_t take = std::min(count, page->size - at);
    std::memcpy(to, page->bytes.data() + at, take);
    to += take;
    offset += take;
    count -= take;
  }
  return true;
}

}  // namespace xfer
