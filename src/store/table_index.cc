/*
 * Gives each table slot one OpenIndex held in ctx.index_engine, opened or built by ReplaceIndex
 * and searched through WalkTo. The walk position is kept in the OpenIndex itself (walk_key,
 * walk_entry), so NextRecord goes on from whichever FindRecord, FirstRecord or NextRecord last
 * succeeded for that slot. The slot's data stream is flushed before the engine reads the data file
 * or saves an index, so that records still in the stream's buffer are counted. SaveIndexes takes
 * every index out of the engine, so after it no slot has an index open.
 */
#include "store/table_index.h"

#include <memory>
#include <string>

#include "store/index_engine_open_index.h"
#include "store/store_context.h"

namespace xfer {

namespace {

// Makes what the slot's data file holds visible to the engine's own reads of it.
void FlushData(StoreContext& ctx, int slot) {
  TableSlot& table = ctx.tables[static_cast<std::size_t>(slot)];
  if (table.data.is_open()) table.data.flush();
}

// Saves the index open for `slot`, if any, and opens in its place the index of `index_path`
// once `make_ready(index)` answers kOk for it.
template <typename MakeReady>
IndexStatus ReplaceIndex(StoreContext& ctx, int slot, const std::filesystem::path& index_path,
                         MakeReady make_ready) {
  // Slot 0, a slot past kTableSlotCount or an empty path are rejected before the engine is
  // touched.
  if (slot < 1 || slot > kTableSlotCount || index_path.empty()) return IndexStatus::kBadCommand;
  const TableSlot& table = ctx.tables[static_cast<std::size_t>(slot)];
  if (!table.is_open()) return IndexStatus::kBadCommand;
  FlushData(ctx, slot);
  // The old index is taken out and saved before the new one is made ready; when make_ready fails,
  // the new index is not stored, so the slot is left with no index and later calls answer
  // kNoIndex.
  if (const std::unique_ptr<OpenIndex> before = ctx.index_engine.Take(slot)) before->Save();
  auto index = std::make_unique<OpenIndex>(index_path, table.data_path, table);
  const IndexStatus status = make_ready(*index);
  if (status == IndexStatus::kOk) ctx.index_engine.Put(slot, std::move(index));
  return status;
}

// The entry `take(key index)` gives in key `key` of `index`, which the walk goes on from.
template <typename Take>
IndexRecord WalkTo(OpenIndex& index, int key, Take take) {
  if (key < 1 || key > index.key_count()) return {IndexStatus::kNotFound};
  std::string entry = take(index.key(key));
  if (entry.empty()) return {IndexStatus::kNotFound};
  // The walk position changes only on success; a kNotFound answer leaves the previous walk as it
  // was.
  index.walk_key = key;
  index.walk_entry = std::move(entry);
  return {IndexStatus::kOk, KeyIndex::RecordOf(index.walk_entry)};
}

constexpr IndexRecord kNoIndexOpen{IndexStatus::kNoIndex};

}  // namespace

IndexStatus OpenTableIndex(StoreContext& ctx, int slot, const std::filesystem::path& index_path) {
  return ReplaceIndex(ctx, slot, index_path, [](OpenIndex& index) { return index.Load(); });
}

IndexStatus BuildTableIndex(StoreContext& ctx, int slot, const std::filesystem::path& index_path) {
  return ReplaceIndex(ctx, slot, index_path, [](OpenIndex& index) {
    return index.Rebuild() ? IndexStatus::kOk : IndexStatus::kCannotWrite;
  });
}

IndexRecord FindRecord(StoreContext& ctx, int slot, int key, std::string_view value) {
  OpenIndex* index = ctx.index_engine.Find(slot);
  if (index == nullptr) return kNoIndexOpen;
  return WalkTo(*index, key, [value](const KeyIndex& keys) {
    const auto length = static_cast<std::size_t>(keys.key_length());
    // The value is fitted to the key's length: with length 6, "123" becomes "123   " and
    // "12345678" becomes "123456".
    std::string padded(value.substr(0, length));
    padded.resize(length, ' ');
    return keys.FindFirst(padded);
  });
}

IndexRecord FirstRecord(StoreContext& ctx, int slot, int key) {
  OpenIndex* index = ctx.index_engine.Find(slot);
  if (index == nullptr) return kNoIndexOpen;
  return WalkTo(*index, key, [](const KeyIndex& keys) { return keys.First(); });
}

IndexRecord NextRecord(StoreContext& ctx, int slot) {
  OpenIndex* index = ctx.index_engine.Find(slot);
  if (index == nullptr) return kNoIndexOpen;
  return WalkTo(*index, index->walk_key,
                [index](const KeyIndex& keys) { return keys.After(index->walk_entry); });
}

IndexRecord InsertKeys(StoreContext& ctx, int slot, std::string_view key_text) {
  OpenIndex* index = ctx.index_engine.Find(slot);
  if (index == nullptr) return kNoIndexOpen;
  const std::uint32_t record = index->Insert(key_text);
  // Records count from 1, so Insert uses 0 to mean that the key text was refused.
  if (record == 0) return {IndexStatus::kBadKeyText};
  return {IndexStatus::kOk, record};
}

IndexStatus SaveIndexes(StoreContext& ctx) {
  IndexStatus status = IndexStatus::kOk;
  // Each index is saved even after an earlier one fails; a single failure is enough to make the
  // whole result kCannotWrite.
  for (const auto& [slot, index] : ctx.index_engine.TakeAll()) {
    FlushData(ctx, slot);
    if (!index->Save()) status = IndexStatus::kCannotWrite;
  }
  return status;
}

}  // namespace xfer
