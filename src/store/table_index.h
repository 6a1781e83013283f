// The indexes of the tables open in a store context: one index file (".QXC") per table slot,
// opened or built over the slot's data file, searched by any of the table's keys and told of new
// records. For example, with PLANC open in slot 1:
//
//   if (const IndexRecord found = FindRecord(ctx, 1, 1, account)) ReadRecord(ctx, 1, found.record);
//   for (IndexRecord at = FirstRecord(ctx, 1, 1); at; at = NextRecord(ctx, 1)) Visit(at.record);
//   if (SaveIndexes(ctx) != IndexStatus::kOk) throw StopProgram("...");
//
// The keys of a table are those loaded into its slot (LoadKeyDefinitions); key parts are taken by
// the lengths of the definition, so any byte may occur in a key. The file format is described in
// index_file_format.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace xfer {

struct StoreContext;

// What the index engine answers. The numbers are those of the engine's command channel
// (index_engine.h), where callers still read them as plain integers.
enum class IndexStatus : std::int16_t {
  kOk = 0,
  kNotFound = 1,      // no record with the key, an empty index, or past the end of a walk
  kMissing = 2,       // the index file is missing or empty
  kDamaged = 3,       // the index file is not one (magic, sizes or digest wrong)
  kStale = 4,         // made for other keys, another record length or other data
  kBadKeyText = 20,   // a key text that does not fit the keys, or inserts that cannot be kept
  kNoIndex = 21,      // no index open for the slot
  kBadCommand = 22,   // a command not understood, or an index asked for a slot without a table
  kCannotWrite = 23,  // the index file cannot be written
  // The index cannot be opened at all, so that building it would not help either. OpenTable
  // stops on it; this engine never answers it, as it rebuilds what it cannot open.
  kCannotOpen = 26,
};

// A record the index answered with, or the reason there is none.
struct IndexRecord {
  IndexStatus status = IndexStatus::kNotFound;
  std::int64_t record = 0;  // counted from 1; 0 unless status is kOk

  explicit operator bool() const { return status == IndexStatus::kOk; }
};

// Opens `index_path` as the index of the table open in `slot`, saving the index open there
// before. kOk when the file is current; kMissing, kDamaged or kStale when it must be built.
IndexStatus OpenTableIndex(StoreContext& ctx, int slot, const std::filesystem::path& index_path);

// Builds `index_path` over every whole record of the slot's data file, by every key loaded into
// the slot, and opens it, saving the index open there before. kOk, or kCannotWrite.
IndexStatus BuildTableIndex(StoreContext& ctx, int slot, const std::filesystem::path& index_path);

// The first record, in key order, whose key `key` (counted from 1) equals `value`, padded with
// blanks or cut to the key's length. kNotFound when there is none or the table has no such key.
IndexRecord FindRecord(StoreContext& ctx, int slot, int key, std::string_view value);

// The first record in the order of key `key`, starting a walk; kNotFound when the index is empty
// or the table has no such key.
IndexRecord FirstRecord(StoreContext& ctx, int slot, int key);

// The record after the one last answered for the slot by FindRecord, FirstRecord or NextRecord,
// in that answer's key order; kNotFound past the end or before any answer.
IndexRecord NextRecord(StoreContext& ctx, int slot);

// Adds the keys of a new record, given as KeyText ("\" key 1 "\" key 2 ...), each key taken by
// its length, and returns the record number given to it: the one after the last record indexed.
// The caller writes the record there. kBadKeyText when the text does not fit the keys.
IndexRecord InsertKeys(StoreContext& ctx, int slot, std::string_view key_text);

// Writes every index changed by inserts and closes all indexes. kCannotWrite when one cannot be
// written; the others are written all the same.
IndexStatus SaveIndexes(StoreContext& ctx);

}  // namespace xfer
