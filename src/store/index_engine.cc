/*
 * Turns the text commands of the engine's channel into calls on the typed index functions, and
 * keeps the engine's open indexes in a map from slot to owned OpenIndex. A command goes from
 * SendEngine or EngineCall to RunCommand, which sends "K" to SaveIndexes, commands starting with
 * "/O/" or "/C/" to RunIndexFileCommand, and everything else to RunRecordCommand. The answer's
 * status and record are then copied back into the channel.
 */
#include "store/index_engine.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <utility>

#include "store/index_engine_open_index.h"
#include "store/store_context.h"
#include "store/table_index.h"

namespace xfer {

namespace {

// A decimal number with blanks around it; -1 when there is none.
int Number(std::string_view text) {
  // Only spaces are trimmed: " 12 " gives 12, while "12a", an empty or all-blank text and an
  // out-of-range value give -1; from_chars accepts a leading minus, so "-3" gives -3.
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
  // With no backslash the rest becomes empty: "5\7\ab" leaves number 5 and text "7\ab", then
  // number 7 and text "ab".
  text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
  return number >= 0;
}

constexpr IndexRecord kNotUnderstood{IndexStatus::kBadCommand};

// "/O/" path "/" slot, or "/C/" path "/" m "/" k "/A/" slot.
IndexRecord RunIndexFileCommand(StoreContext& ctx, std::string_view command) {
  // RunCommand has already matched the prefix, so anything other than 'C' here means "/O/".
  const bool build = command[1] == 'C';
  // Parts are taken from the end, as the path holds slashes of its own.
  std::string_view path = command.substr(3);
  int slot = -1;
  // For "/C/d/x.idx/10/3/A/2" the four cuts from the end drop "2" (the slot), "A", "3" and "10",
  // leaving path "d/x.idx"; none of the dropped parts except the slot is checked.
  for (int part = 0; part < (build ? 4 : 1); ++part) {
    const std::size_t cut = path.rfind('/');
    if (cut == std::string_view::npos) return kNotUnderstood;
    // A slot that is not a number stays -1 and is passed on as it is.
    if (part == 0) slot = Number(path.substr(cut + 1));
    path = path.substr(0, cut);
  }
  const std::filesystem::path index_path{std::string(path)};
  return {build ? BuildTableIndex(ctx, slot, index_path) : OpenTableIndex(ctx, slot, index_path)};
}

// "I\", "S\", "F\" or "N\" and what follows.
IndexRecord RunRecordCommand(StoreContext& ctx, std::string_view command) {
  if (command.size() < 2 || command[1] != '\\') return kNotUnderstood;
  std::string_view rest = command.substr(2);
  int key = 0;
  int slot = 0;
  switch (command[0]) {
    case 'I': {
      // The slot's digits end where the key text's first backslash begins.
      const std::size_t cut = rest.find('\\');
      return InsertKeys(ctx, Number(rest.substr(0, cut)),
                        cut == std::string_view::npos ? std::string_view() : rest.substr(cut));
    }
    case 'S':
      // The key comes before the slot, and whatever is left after the second backslash is the
      // value searched for.
      if (!TakeNumber(rest, key) || !TakeNumber(rest, slot)) return kNotUnderstood;
      return FindRecord(ctx, slot, key, rest);
    case 'F':
      if (!TakeNumber(rest, key)) return kNotUnderstood;
      // Unlike 'S', a bad slot here is not rejected: Number returns -1 and that value is passed
      // on.
      return FirstRecord(ctx, Number(rest), key);
    case 'N':
      return NextRecord(ctx, Number(rest));
    default:
      return kNotUnderstood;
  }
}

IndexRecord RunCommand(StoreContext& ctx, std::string_view command) {
  if (command == "K") return {SaveIndexes(ctx)};
  if (command.starts_with("/O/") || command.starts_with("/C/")) {
    return RunIndexFileCommand(ctx, command);
  }
  return RunRecordCommand(ctx, command);
}

}  // namespace

IndexEngine::IndexEngine() = default;
IndexEngine::~IndexEngine() = default;
IndexEngine::IndexEngine(IndexEngine&&) noexcept = default;
IndexEngine& IndexEngine::operator=(IndexEngine&&) noexcept = default;

OpenIndex* IndexEngine::Find(int slot) const {
  const auto open = open_.find(slot);
  return open == open_.end() ? nullptr : open->second.get();
}

void IndexEngine::Put(int slot, std::unique_ptr<OpenIndex> index) {
  // Assigning replaces and destroys any index already held for the slot.
  open_[slot] = std::move(index);
}

std::unique_ptr<OpenIndex> IndexEngine::Take(int slot) {
  // extract unlinks the map node without destroying it, so the owned index can be moved out.
  auto node = open_.extract(slot);
  if (node.empty()) return nullptr;
  return std::move(node.mapped());
}

std::map<int, std::unique_ptr<OpenIndex>> IndexEngine::TakeAll() {
  // open_ is left empty and the caller takes ownership of every index.
  return std::exchange(open_, {});
}

void EngineCall(StoreContext& ctx, EngineChannel& channel) {
  const IndexRecord answer = RunCommand(ctx, channel.command);
  // The status and record are narrowed to the channel's 16- and 32-bit fields.
  channel.status = static_cast<std::int16_t>(answer.status);
  channel.record = static_cast<std::int32_t>(answer.record);
}

std::int16_t SendEngine(StoreContext& ctx, std::string command) {
  // The channel's earlier command is replaced; its record stays readable after the call.
  ctx.engine_channel.command = std::move(command);
  EngineCall(ctx, ctx.engine_channel);
  return ctx.engine_channel.status;
}

}  // namespace xfer
