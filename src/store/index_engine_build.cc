#include "store/index_engine_build.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <future>
#include <string>

#include "store/index_engine_format.h"
#include "store/index_engine_sort.h"

namespace xfer {

namespace {

constexpr std::size_t kWriteBytes = std::size_t{1} << 20;
// The read buffers of all runs of one key while they are merged.
constexpr std::size_t kMergeBytes = std::size_t{2} << 20;
constexpr std::size_t kMergeMinimumBytes = std::size_t{64} << 10;

// Writes one key's entries, in order, to its region of the index file and digests them.
class RegionWriter {
 public:
  RegionWriter(std::fstream& out, std::uint64_t start) : out_(&out), start_(start), at_(start) {}

  void Append(const char* bytes, std::size_t count) {
    digest_.Update(bytes, count);
    if (buffer_.size() + count > kWriteBytes) Flush();
    if (buffer_.empty() && count >= kWriteBytes / 2) {
      Write(bytes, count);
    } else {
      buffer_.insert(buffer_.end(), bytes, bytes + count);
    }
  }
  void Flush() {
    Write(buffer_.data(), buffer_.size());
    buffer_.clear();
  }
  // Makes the region empty again.
  void Restart() {
    buffer_.clear();
    at_ = start_;
    digest_ = StreamDigest();
  }
  std::uint64_t start() const { return start_; }
  std::uint64_t size() const { return at_ - start_ + buffer_.size(); }
  // Flushes and returns the digest of the region's entries.
  std::uint64_t Finish() {
    Flush();
    return digest_.Finish();
  }

 private:
  void Write(const char* bytes, std::size_t count) {
    if (count == 0) return;
    out_->seekp(static_cast<std::streamoff>(at_));
    out_->write(bytes, static_cast<std::streamsize>(count));
    at_ += count;
  }

  std::fstream* out_;
  std::uint64_t start_;
  std::uint64_t at_;
  std::vector<char> buffer_;
  StreamDigest digest_;
};

struct Run {
  std::uint64_t offset = 0;
  std::uint64_t count = 0;
};

// The temporary file of sorted runs beside the index, created on first use and removed with
// this object.
class RunFile {
 public:
  explicit RunFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~RunFile() {
    if (!created_) return;
    file_.close();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  RunFile(const RunFile&) = delete;
  RunFile& operator=(const RunFile&) = delete;

  // Appends `count` bytes and returns where they start.
  std::uint64_t Append(const char* bytes, std::size_t count) {
    if (!created_) {
      created_ = true;
      file_.open(path_, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    }
    const std::uint64_t at = size_;
    file_.seekp(static_cast<std::streamoff>(at));
    file_.write(bytes, static_cast<std::streamsize>(count));
    size_ += count;
    return at;
  }
  // Reads `count` bytes from `offset`; false when they cannot be read.
  bool Read(std::uint64_t offset, char* to, std::size_t count) {
    file_.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(file_.read(to, static_cast<std::streamsize>(count)));
  }
  bool good() const { return !created_ || static_cast<bool>(file_); }

 private:
  std::filesystem::path path_;
  std::fstream file_;
  bool created_ = false;
  std::uint64_t size_ = 0;
};

// Merges the sorted runs of one key into its region. The merged entries are digested and written
// in a second thread while the next piece is merged.
bool MergeRuns(RunFile& runs_file, const std::vector<Run>& runs, std::size_t width,
               RegionWriter& region) {
  struct Cursor {
    Run left;
    std::vector<char> buffer;
    std::size_t at = 0;
    std::size_t end = 0;
  };
  const std::size_t chunk_entries =
      std::max<std::size_t>(1, std::max(kMergeMinimumBytes, kMergeBytes / runs.size()) / width);
  std::vector<Cursor> cursors(runs.size());
  const auto refill = [&](Cursor& cursor) {
    const std::size_t entries =
        static_cast<std::size_t>(std::min<std::uint64_t>(cursor.left.count, chunk_entries));
    cursor.buffer.resize(entries * width);
    if (entries == 0 ||
        !runs_file.Read(cursor.left.offset, cursor.buffer.data(), entries * width)) {
      return false;
    }
    cursor.left.offset += entries * width;
    cursor.left.count -= entries;
    cursor.at = 0;
    cursor.end = entries * width;
    return true;
  };
  // A tree of losers over the runs by their next entry, the smallest at its root: each entry
  // taken costs one comparison per level. Each run's head holds its entry's first bytes as words,
  // so that comparisons seldom read the entries: runs of one key sorted alike tend to be at the
  // same first bytes at once.
  constexpr std::size_t kHeadWords = 4;
  const std::size_t head_words = std::min(kHeadWords, (width + 7) / 8);
  const std::size_t head_bytes = std::min(width, 8 * kHeadWords);
  struct Head {
    std::uint64_t words[kHeadWords];
    bool done;  // the run is used up: it loses to every other
  };
  const std::size_t count = runs.size();
  std::vector<Head> heads(count);
  const auto set_head = [&](std::size_t c) {
    const char* entry = cursors[c].buffer.data() + cursors[c].at;
    for (std::size_t w = 0; w < head_words; ++w) heads[c].words[w] = KeyWord(entry, 8 * w, width);
  };
  const auto less = [&](std::size_t a, std::size_t b) {
    if (heads[a].done || heads[b].done) return !heads[a].done;
    for (std::size_t w = 0; w < head_words; ++w) {
      if (heads[a].words[w] != heads[b].words[w]) return heads[a].words[w] < heads[b].words[w];
    }
    return width > head_bytes &&
           EntryLess(cursors[a].buffer.data() + cursors[a].at + head_bytes,
                     cursors[b].buffer.data() + cursors[b].at + head_bytes, width - head_bytes);
  };
  for (std::size_t i = 0; i < count; ++i) {
    cursors[i].left = runs[i];
    heads[i].done = !refill(cursors[i]);
    if (!heads[i].done) set_head(i);
  }
  // Node n (1 <= n < count) holds the loser of the match between its children 2n and 2n + 1;
  // run i is leaf count + i. The winners of the first matches are played upwards.
  std::vector<std::size_t> losers(count);
  std::vector<std::size_t> winners(2 * count);
  for (std::size_t i = 0; i < count; ++i) winners[count + i] = i;
  for (std::size_t n = count; n-- > 1;) {
    const std::size_t a = winners[2 * n];
    const std::size_t b = winners[2 * n + 1];
    winners[n] = less(b, a) ? b : a;
    losers[n] = winners[n] == a ? b : a;
  }
  std::size_t winner = count == 1 ? 0 : winners[1];

  std::vector<char> out(std::max(kWriteBytes / width, std::size_t{1}) * width);
  std::vector<char> writing(out.size());
  std::future<void> written;
  const auto hand_over = [&](std::size_t bytes) {
    if (written.valid()) written.get();
    out.swap(writing);
    written = std::async(std::launch::async,
                         [&region, &writing, bytes] { region.Append(writing.data(), bytes); });
  };
  std::size_t filled = 0;
  while (!heads[winner].done) {
    Cursor& cursor = cursors[winner];
    std::memcpy(out.data() + filled, cursor.buffer.data() + cursor.at, width);
    filled += width;
    if (filled == out.size()) {
      hand_over(filled);
      filled = 0;
    }
    cursor.at += width;
    if (cursor.at < cursor.end || refill(cursor)) {
      set_head(winner);
    } else {
      heads[winner].done = true;
    }
    // The new head plays the losers on its way to the root.
    for (std::size_t n = (count + winner) / 2; n > 0; n /= 2) {
      if (less(losers[n], winner)) std::swap(losers[n], winner);
    }
  }
  hand_over(filled);
  written.get();
  return runs_file.good();
}

// Copies a key part in 8-byte steps, which the compiler turns into plain moves: up to 7 bytes past
// `to + length` are overwritten and past `from + length` are read, so both need room there.
void CopyPart(char* to, const char* from, std::size_t length) {
  for (std::size_t at = 0; at < length; at += 8) std::memcpy(to + at, from + at, 8);
}

std::uint64_t KeyTableDigest(std::string_view key_table) {
  StreamDigest digest;
  digest.Update(key_table.data(), key_table.size());
  return digest.Finish();
}

// Opens `path` afresh and writes a blank header and the key table.
bool StartFile(std::fstream& out, const std::filesystem::path& path, std::string_view key_table) {
  out.open(path, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const std::string blank(kIndexHeaderSize, '\0');
  out.write(blank.data(), static_cast<std::streamsize>(blank.size()));
  out.write(key_table.data(), static_cast<std::streamsize>(key_table.size()));
  return static_cast<bool>(out);
}

// Writes the header and closes the file; `index.written` tells whether all went well.
void FinishFile(std::fstream& out, std::uint32_t record_length, WrittenIndex& index) {
  const std::string header =
      IndexHeader{record_length, index.records, index.data_digest, index.body_digest}.Encode();
  out.seekp(0);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  out.close();
  index.written = !out.fail();
}

}  // namespace

std::vector<KeyLayout> KeyLayouts(const TableSlot& slot) {
  std::vector<KeyLayout> layouts;
  for (const std::vector<KeyPart>& key : slot.keys) {
    KeyLayout& layout = layouts.emplace_back();
    for (const KeyPart& part : key) {
      const int at = slot.Field(part.position).offset + part.first - 1;
      layout.parts.emplace_back(static_cast<std::size_t>(at),
                                static_cast<std::size_t>(part.length));
      layout.key_length += static_cast<std::size_t>(part.length);
    }
  }
  return layouts;
}

WrittenIndex BuildIndexFile(const std::filesystem::path& index_path,
                            const std::filesystem::path& data_path, std::uint32_t record_length,
                            std::string_view key_table, const std::vector<KeyLayout>& keys,
                            std::size_t run_bytes) {
  WrittenIndex index;
  std::error_code error;
  const std::uint64_t data_size = std::filesystem::file_size(data_path, error);
  const std::uint64_t expected = error || record_length == 0 ? 0 : data_size / record_length;
  std::fstream out;
  if (!StartFile(out, index_path, key_table)) return index;

  std::size_t record_entry_bytes = 0;
  for (const KeyLayout& key : keys) record_entry_bytes += key.key_length + 4;
  const std::size_t run_records = static_cast<std::size_t>(std::max<std::uint64_t>(
      1,
      std::min<std::uint64_t>(expected, run_bytes / std::max<std::size_t>(1, record_entry_bytes))));

  struct KeyState {
    RegionWriter region;
    std::vector<char> run;
    std::vector<char> sorting;  // the previous run, while the background sorts or writes it
    bool in_order = true;
    bool run_ascending = true;  // the entries of the run so far ascend, while in order
    std::string last;           // the last entry written while in order
    std::vector<Run> runs;
  };
  std::vector<KeyState> states;
  std::uint64_t offset = kIndexHeaderSize + key_table.size();
  for (const KeyLayout& key : keys) {
    // Room after the last entry for the 8-byte steps of CopyPart.
    states.push_back({RegionWriter(out, offset),
                      std::vector<char>(run_records * (key.key_length + 4) + 8),
                      {},
                      true,
                      true,
                      std::string(),
                      {}});
    offset += expected * (key.key_length + 4);
  }

  RunFile runs_file(std::filesystem::path(index_path.native() + ".runs"));
  SortRoom room;
  SortRoom background_room;
  std::future<void> background;
  std::vector<char> copy;
  // Ends the run of `count` records of every key. The run of a key still in order is written to
  // its place, the runs of other keys are sorted and added to the run file: both in the
  // background while the scan goes on, one batch at a time so that each file has one writer.
  const auto end_runs = [&](std::size_t count, bool last) {
    if (background.valid()) background.get();
    std::vector<std::pair<std::size_t, bool>> batch;  // keys, and whether their run is sorted
    for (std::size_t k = 0; k < keys.size(); ++k) {
      KeyState& state = states[k];
      const std::size_t width = keys[k].key_length + 4;
      char* entries = state.run.data();
      const bool ascending =
          state.run_ascending &&
          (count < 2 ||
           EntryLess(entries + (count - 2) * width, entries + (count - 1) * width, width)) &&
          (state.last.empty() || count == 0 || EntryLess(state.last.data(), entries, width));
      if (!ascending && state.in_order) {
        state.in_order = false;
        state.run_ascending = false;
        if (last && state.region.size() == 0) {  // the whole table in one run
          state.region.Append(SortEntries(entries, count, keys[k].key_length, room), count * width);
          continue;
        }
        // What was written in order so far becomes the first run.
        state.region.Flush();
        Run prefix{0, state.region.size() / width};
        copy.resize(kWriteBytes / width * width);
        for (std::uint64_t at = 0; at < state.region.size(); at += copy.size()) {
          const auto bytes = static_cast<std::size_t>(
              std::min<std::uint64_t>(copy.size(), state.region.size() - at));
          out.seekg(static_cast<std::streamoff>(state.region.start() + at));
          out.read(copy.data(), static_cast<std::streamsize>(bytes));
          const std::uint64_t placed = runs_file.Append(copy.data(), bytes);
          if (at == 0) prefix.offset = placed;
        }
        if (prefix.count > 0) state.runs.push_back(prefix);
        state.region.Restart();
      }
      if (ascending && count > 0) state.last.assign(entries + (count - 1) * width, width);
      state.run.swap(state.sorting);
      state.run.resize(state.sorting.size());
      batch.emplace_back(k, !ascending);
    }
    if (batch.empty()) return;
    background = std::async(std::launch::async, [&, batch, count] {
      for (const auto& [k, sort] : batch) {
        const std::size_t bytes = count * (keys[k].key_length + 4);
        if (!sort) {
          states[k].region.Append(states[k].sorting.data(), bytes);
          continue;
        }
        const char* sorted =
            SortEntries(states[k].sorting.data(), count, keys[k].key_length, background_room);
        states[k].runs.push_back({runs_file.Append(sorted, bytes), count});
      }
    });
  };

  // The background has nothing to do until the first runs end: meanwhile it makes the room of
  // the runs and of their sort, as fresh memory takes time when first touched.
  background = std::async(std::launch::async, [&] {
    std::size_t longest = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      states[k].sorting.resize(states[k].run.size());
      longest = std::max(longest, keys[k].key_length);
    }
    background_room.Prepare(run_records, longest);
  });
  std::size_t in_run = 0;
  const DataScan scan =
      ScanDataFile(data_path, record_length, expected,
                   [&](const char* block, std::size_t records, std::uint64_t before) {
                     for (std::size_t r = 0; r < records; ++r) {
                       const char* record = block + r * record_length;
                       const auto number = static_cast<std::uint32_t>(before + r + 1);
                       for (std::size_t k = 0; k < keys.size(); ++k) {
                         KeyState& state = states[k];
                         const std::size_t width = keys[k].key_length + 4;
                         char* const start = state.run.data() + in_run * width;
                         char* entry = start;
                         for (const auto& [at, length] : keys[k].parts) {
                           CopyPart(entry, record + at, length);
                           entry += length;
                         }
                         KeyIndex::PutRecord(entry, number);
                         // The two entries before this one are compared while they are still in the
                         // cache; not this one, whose bytes were stored just now. The last two of a
                         // run are compared when it ends.
                         if (state.run_ascending && in_run >= 2 &&
                             !EntryLess(start - 2 * width, start - width, width)) {
                           state.run_ascending = false;
                         }
                       }
                       if (++in_run == run_records) {
                         end_runs(in_run, before + r + 1 == expected);
                         in_run = 0;
                       }
                     }
                   });
  if (in_run > 0) end_runs(in_run, true);
  if (background.valid()) background.get();
  if (!scan.readable || scan.records != expected) return index;
  std::vector<std::uint64_t> digests;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    // The room goes to the merge.
    std::vector<char>().swap(states[k].run);
    std::vector<char>().swap(states[k].sorting);
    if (!states[k].runs.empty() &&
        !MergeRuns(runs_file, states[k].runs, keys[k].key_length + 4, states[k].region)) {
      return index;
    }
    digests.push_back(states[k].region.Finish());
  }
  index.records = scan.records;
  index.data_digest = scan.digest;
  index.body_digest = BodyDigest(KeyTableDigest(key_table), digests);
  FinishFile(out, record_length, index);
  return index;
}

WrittenIndex RewriteIndexFile(const std::filesystem::path& to, const std::filesystem::path& from,
                              std::uint32_t record_length, std::string_view key_table,
                              const std::vector<KeyIndex>& keys, std::uint64_t records,
                              std::uint64_t data_digest) {
  WrittenIndex index;
  std::ifstream in(from, std::ios::binary);
  std::fstream out;
  if (!StartFile(out, to, key_table)) return index;
  std::vector<std::uint64_t> digests;
  std::uint64_t offset = kIndexHeaderSize + key_table.size();
  std::vector<char> stored;
  for (const KeyIndex& key : keys) {
    const std::size_t width = key.stride();
    RegionWriter region(out, offset);
    in.clear();
    in.seekg(static_cast<std::streamoff>(key.stored_offset()));
    std::uint64_t left = key.stored_count();
    std::size_t at = 0;
    stored.clear();
    auto added = key.added().begin();
    std::vector<char> merged;
    merged.reserve(kWriteBytes + width);
    for (;;) {
      if (at == stored.size() && left > 0) {
        const auto entries =
            static_cast<std::size_t>(std::min<std::uint64_t>(left, kWriteBytes / width + 1));
        stored.resize(entries * width);
        if (!in.read(stored.data(), static_cast<std::streamsize>(stored.size()))) return index;
        left -= entries;
        at = 0;
      }
      const bool have_stored = at < stored.size();
      if (!have_stored && added == key.added().end()) break;
      if (added != key.added().end() &&
          (!have_stored || std::memcmp(added->data(), stored.data() + at, width) < 0)) {
        merged.insert(merged.end(), added->begin(), added->end());
        ++added;
      } else {
        merged.insert(merged.end(), stored.data() + at, stored.data() + at + width);
        at += width;
      }
      if (merged.size() >= kWriteBytes) {
        region.Append(merged.data(), merged.size());
        merged.clear();
      }
    }
    region.Append(merged.data(), merged.size());
    digests.push_back(region.Finish());
    offset += region.size();
  }
  index.records = records;
  index.data_digest = data_digest;
  index.body_digest = BodyDigest(KeyTableDigest(key_table), digests);
  FinishFile(out, record_length, index);
  return index;
}

}  // namespace xfer
