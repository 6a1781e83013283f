// Writing index files (index_file_format.md) in bounded memory.
//
// Building reads the data file once in large blocks and collects every key's entries in runs of
// a fixed size. A key whose entries come in order (a journal written by entry and by date) is
// written straight to its place in the index file; the runs of any other key are sorted and kept
// in a temporary file beside the index ("<index>.runs", removed afterwards) and merged into the
// index file at the end. A table that fits one run needs no temporary file at all.
//
// A build's working memory (about twice the run bytes, and the room of their sort) is kept when it
// ends and reused by the next build of the process: fresh memory costs more when first touched
// than the work done in it. The process keeps as many of these rooms as builds ran at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "store/index_engine_key_index.h"
#include "store/table_slot.h"

namespace xfer {

// What one key takes from a record: its parts, as record offset and length, in order.
struct KeyLayout {
  std::size_t key_length = 0;
  std::vector<std::pair<std::size_t, std::size_t>> parts;
};

// The layouts of the keys loaded into `slot`, in key order.
std::vector<KeyLayout> KeyLayouts(const TableSlot& slot);

struct WrittenIndex {
  bool written = false;
  std::uint64_t records = 0;
  std::uint64_t data_digest = 0;  // of the records indexed
  std::uint64_t body_digest = 0;
};

// The bytes of entries a build holds in memory at once, over all keys.
inline constexpr std::size_t kIndexRunBytes = std::size_t{8} << 20;

// Writes `index_path` for every whole record of `data_path`: the header, `key_table` and the
// sorted entries of each key in `keys`, holding at most about `run_bytes` of entries in memory.
WrittenIndex BuildIndexFile(const std::filesystem::path& index_path,
                            const std::filesystem::path& data_path, std::uint32_t record_length,
                            std::string_view key_table, const std::vector<KeyLayout>& keys,
                            std::size_t run_bytes = kIndexRunBytes);

// Writes `to` as the index whose stored entries are in `from` (read sequentially) with each key's
// inserted entries merged in; the header gets `records` and `data_digest`.
WrittenIndex RewriteIndexFile(const std::filesystem::path& to, const std::filesystem::path& from,
                              std::uint32_t record_length, std::string_view key_table,
                              const std::vector<KeyIndex>& keys, std::uint64_t records,
                              std::uint64_t data_digest);

}  // namespace xfer
