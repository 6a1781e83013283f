#include "store/index_engine.h"

#include <charconv>

#include "store/index_engine_open_index.h"
#include "store/store_context.h"

namespace xfer {

namespace {

// Statuses besides 0 (success) and 23 (index file cannot be written).
constexpr std::int16_t kNotFound = 1;
constexpr std::int16_t kIndexMissing = 2;
constexpr std::int16_t kIndexDamaged = 3;
constexpr std::int16_t kIndexStale = 4;
constexpr std::int16_t kBadKeyText = 20;
constexpr std::int16_t kNoIndex = 21;
constexpr std::int16_t kBadCommand = 22;
constexpr std::int16_t kCannotWrite = 23;

// A decimal number with blanks around it; -1 when there is none.
int Number(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  if (first == std::string_view::npos) return -1;
  text = text.substr(first, last - first + 1);
  int value = -1;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return -1;
  return value;
}

// Splits `text` at its first backslash: the number before it and the rest after it.
bool TakeNumber(std::string_view& text, int& number) {
  const std::size_t cut = text.find('\\');
  number = Number(text.substr(0, cut));
  text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
  return number >= 0;
}

bool ValidSlot(int slot) { return slot >= 1 && slot <= kTableSlotCount; }

// Makes what the slot's data file holds visible to the engine's own reads of it.
void FlushData(StoreContext& ctx, int slot) {
  TableSlot& table = ctx.tables[static_cast<std::size_t>(slot)];
  if (table.data.is_open()) table.data.flush();
}

}  // namespace

IndexEngine::IndexEngine() = default;
IndexEngine::~IndexEngine() = default;
IndexEngine::IndexEngine(IndexEngine&&) noexcept = default;
IndexEngine& IndexEngine::operator=(IndexEngine&&) noexcept = default;

void IndexEngine::Call(StoreContext& ctx, EngineChannel& channel) {
  const std::string_view command = channel.command;
  channel.record = 0;
  channel.status = kBadCommand;

  if (command == "K") {
    channel.status = 0;
    for (auto& [slot, index] : open_) {
      FlushData(ctx, slot);
      if (!index->Save()) channel.status = kCannotWrite;
    }
    open_.clear();
    return;
  }

  if (command.starts_with("/O/") || command.starts_with("/C/")) {
    const bool create = command[1] == 'C';
    std::string_view rest = command.substr(3);
    int slot = -1;
    if (create) {
      // path "/" m "/" k "/A/" slot: taken from the end, as the path holds slashes of its own.
      std::string_view parts[4];
      for (int i = 3; i >= 0; --i) {
        const std::size_t cut = rest.rfind('/');
        if (cut == std::string_view::npos) return;
        parts[i] = rest.substr(cut + 1);
        rest = rest.substr(0, cut);
      }
      slot = Number(parts[3]);
    } else {
      const std::size_t cut = rest.rfind('/');
      if (cut == std::string_view::npos) return;
      slot = Number(rest.substr(cut + 1));
      rest = rest.substr(0, cut);
    }
    if (!ValidSlot(slot) || rest.empty()) return;
    const TableSlot& table = ctx.tables[static_cast<std::size_t>(slot)];
    if (!table.is_open()) return;

    if (const auto open = open_.find(slot); open != open_.end()) {
      FlushData(ctx, slot);
      open->second->Save();
      open_.erase(open);
    }
    FlushData(ctx, slot);
    auto index = std::make_unique<OpenIndex>(std::filesystem::path(std::string(rest)),
                                             table.data_path, table);
    if (create) {
      if (!index->Rebuild()) {
        channel.status = kCannotWrite;
        return;
      }
    } else {
      switch (index->Load()) {
        case OpenIndex::LoadResult::kOk:
          break;
        case OpenIndex::LoadResult::kMissing:
          channel.status = kIndexMissing;
          return;
        case OpenIndex::LoadResult::kDamaged:
          channel.status = kIndexDamaged;
          return;
        case OpenIndex::LoadResult::kStale:
          channel.status = kIndexStale;
          return;
      }
    }
    open_[slot] = std::move(index);
    channel.status = 0;
    return;
  }

  if (command.size() < 2 || command[1] != '\\') return;
  std::string_view rest = command.substr(2);
  int key = 0;
  int slot = 0;
  switch (command[0]) {
    case 'I': {
      // "I\" slot keytext: the slot's digits end where the key text's first backslash begins.
      const std::size_t cut = rest.find('\\');
      slot = Number(rest.substr(0, cut));
      rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut);
      break;
    }
    case 'S':
      if (!TakeNumber(rest, key) || !TakeNumber(rest, slot)) return;
      break;
    case 'F':
      if (!TakeNumber(rest, key)) return;
      slot = Number(rest);
      break;
    case 'N':
      slot = Number(rest);
      break;
    default:
      return;
  }
  const auto open = open_.find(slot);
  if (open == open_.end()) {
    channel.status = kNoIndex;
    return;
  }
  OpenIndex& index = *open->second;

  if (command[0] == 'I') {
    const std::uint32_t record = index.Insert(rest);
    channel.status = record == 0 ? kBadKeyText : 0;
    channel.record = static_cast<std::int32_t>(record);
    return;
  }
  if (command[0] == 'N') key = index.walk_key;
  if (key < 1 || key > index.key_count()) {
    channel.status = kNotFound;
    return;
  }
  KeyIndex& keys = index.key(key);
  std::string entry;
  if (command[0] == 'S') {
    std::string value(rest.substr(0, static_cast<std::size_t>(keys.key_length())));
    value.resize(static_cast<std::size_t>(keys.key_length()), ' ');
    entry = keys.FindFirst(value);
  } else if (command[0] == 'F') {
    entry = keys.First();
  } else {
    entry = keys.After(index.walk_entry);
  }
  if (entry.empty()) {
    channel.status = kNotFound;
    return;
  }
  index.walk_key = key;
  index.walk_entry = entry;
  channel.record = static_cast<std::int32_t>(KeyIndex::RecordOf(entry));
  channel.status = 0;
}

void EngineCall(StoreContext& ctx, EngineChannel& channel) { ctx.index_engine.Call(ctx, channel); }

std::int16_t SendEngine(StoreContext& ctx, std::string command) {
  ctx.engine_channel.command = std::move(command);
  EngineCall(ctx, ctx.engine_channel);
  return ctx.engine_channel.status;
}

}  // namespace xfer
