// Sorting a run of index entries (the key's bytes, then the record number in 4 bytes, most
// significant first) byte by byte.
#pragma once

#include <cstddef>
#include <vector>

namespace xfer {

// Sorts the `count` entries of `key_length` + 4 bytes at `entries` in place; `scratch` is working
// room, kept by the caller so that runs of the same size reuse it.
// REQUIRES: the entries come in ascending record order (as read from the data file), so that
// entries with equal keys need not be compared by record number.
void SortEntries(char* entries, std::size_t count, std::size_t key_length,
                 std::vector<char>& scratch);

// True when the entries at `entries` are in strictly ascending order.
bool EntriesAscending(const char* entries, std::size_t count, std::size_t width);

}  // namespace xfer
