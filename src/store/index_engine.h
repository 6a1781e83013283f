// The index engine: keeps one index file (".QXC") per table open with index, answering commands
// on the engine channel.
//
//   "/O/" path "/" slot          open the index of the slot's table; 0, or non-zero when the file
//                                is missing, empty, damaged or does not match its data file
//   "/C/" path "/" m "/" k "/A/" slot
//                                build the index over every record of the data file; 0, or 23
//                                when the file cannot be written
//   "I\" slot keytext            add the keys of a new record; record = the next free record
//   "S\" key "\" slot "\" value  0 and the first record whose key equals value (padded with
//                                blanks or cut to the key length), else 1
//   "F\" key "\" slot            0 and the first record in key order, 1 when empty
//   "N\" slot                    0 and the next record in the order of the last F, 1 past the end
//   "K"                          writes every changed index and closes all; 23 when one cannot
//                                be written
// Other statuses: 2 missing or empty, 3 damaged, 4 stale index (on "/O/"); 20 a key text that
// does not fit the keys, 21 no index open for the slot, 22 a command not understood.
// The keys of a table are those loaded into its slot (LoadKeyDefinitions); key parts are taken by
// the lengths of the definition, so any byte may occur in a key. The file format is described in
// index_file_format.md.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace xfer {

struct StoreContext;

// The three values exchanged with the engine.
struct EngineChannel {
  std::string command;
  std::int32_t record = 0;
  std::int16_t status = 0;
};

class OpenIndex;  // index_engine_open_index.h

class IndexEngine {
 public:
  IndexEngine();
  // Inserts not yet written by "K" are lost with the engine; their index then no longer matches
  // its data file and is rebuilt when next opened.
  ~IndexEngine();
  IndexEngine(IndexEngine&&) noexcept;
  IndexEngine& operator=(IndexEngine&&) noexcept;

  // Runs channel.command and sets channel.status and channel.record.
  void Call(StoreContext& ctx, EngineChannel& channel);

 private:
  std::map<int, std::unique_ptr<OpenIndex>> open_;  // by slot
};

// Runs the channel's command on the context's engine.
void EngineCall(StoreContext& ctx, EngineChannel& channel);

// Sends `command` through the context's own channel (ctx.engine_channel); returns the status.
std::int16_t SendEngine(StoreContext& ctx, std::string command);

}  // namespace xfer
