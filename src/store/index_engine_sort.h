// Sorting a run of index entries (the key's bytes, then the record number in 4 bytes, most
// significant first) byte by byte.
#pragma once

#include <cstddef>
#include <memory>

namespace xfer {

// The working memory of SortEntries, kept between runs so that each run reuses it.
class SortRoom {
 public:
  SortRoom();
  ~SortRoom();
  SortRoom(SortRoom&&) noexcept;
  SortRoom& operator=(SortRoom&&) noexcept;

  struct Buffers;  // index_engine_sort.cc
  Buffers& buffers() { return *buffers_; }

 private:
  std::unique_ptr<Buffers> buffers_;
};

// Sorts the `count` entries of `key_length` + 4 bytes at `entries` and returns them sorted, in
// `room` (valid until its next use).
// REQUIRES: the entries hold consecutive record numbers in ascending order (as read from the data
// file), so that entries with equal keys are ordered by their place.
const char* SortEntries(const char* entries, std::size_t count, std::size_t key_length,
                        SortRoom& room);

// True when the entries at `entries` are in strictly ascending order.
bool EntriesAscending(const char* entries, std::size_t count, std::size_t width);

}  // namespace xfer
