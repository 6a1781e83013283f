// The index engine: the indexes open in a run, one per table slot at most, worked through the
// typed calls of table_index.h. Code that speaks the engine's command channel reaches the same
// calls through EngineCall, which reads a command, runs it and answers with a status and a record:
//
//   "/O/" path "/" slot          OpenTableIndex
//   "/C/" path "/" m "/" k "/A/" slot
//                                BuildTableIndex (m, the longest key, and k, the key count, are
//                                not read: the keys are those of the slot)
//   "I\" slot keytext            InsertKeys
//   "S\" key "\" slot "\" value  FindRecord
//   "F\" key "\" slot            FirstRecord
//   "N\" slot                    NextRecord
//   "K"                          SaveIndexes
// The status is the number of the IndexStatus answered; 22 (kBadCommand) for a command not
// understood. The record is 0 unless the status is 0.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace xfer {

struct StoreContext;
class OpenIndex;  // index_engine_open_index.h

class IndexEngine {
 public:
  IndexEngine();
  // Inserts not yet written by SaveIndexes are lost with the engine; their index then no longer
  // matches its data file and is rebuilt when next opened.
  ~IndexEngine();
  IndexEngine(IndexEngine&&) noexcept;
  IndexEngine& operator=(IndexEngine&&) noexcept;

  // The index open for `slot`, or null.
  OpenIndex* Find(int slot) const;
  // Opens `index` for `slot`. REQUIRES: none is open there.
  void Put(int slot, std::unique_ptr<OpenIndex> index);
  // Closes the slot's index and hands it over (null when none was open), unsaved.
  std::unique_ptr<OpenIndex> Take(int slot);
  // Closes every index and hands them over by slot, unsaved.
  std::map<int, std::unique_ptr<OpenIndex>> TakeAll();

 private:
  std::map<int, std::unique_ptr<OpenIndex>> open_;  // by slot
};

// The three values exchanged on the engine's command channel.
struct EngineChannel {
  std::string command;
  std::int32_t record = 0;
  std::int16_t status = 0;
};

// Runs channel.command on the context's engine and sets channel.status and channel.record.
void EngineCall(StoreContext& ctx, EngineChannel& channel);

// Sends `command` through the context's own channel (ctx.engine_channel); returns the status.
std::int16_t SendEngine(StoreContext& ctx, std::string command);

}  // namespace xfer
