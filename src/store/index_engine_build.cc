#include "store/index_engine_build.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "store/index_engine_format.h"
#include "store/index_engine_region.h"
#include "store/index_engine_runs.h"
#include "store/index_engine_scratch.h"
#include "store/index_engine_sort.h"

namespace xfer {

namespace {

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

// The working memory of a build: the runs being filled, the runs before (while the background
// writes or sorts them) and their sort, which the merge reuses for its reads and its output.
struct BuildRoom {
  Scratch runs;
  Scratch sorting;
  SortRoom sort;
  Scratch copy;  // of entries written in order, moved to the run file
};

// The rooms of the builds before, kept for the builds after: as many as builds ran at once.
class BuildRooms {
 public:
  static BuildRooms& Shared() {
    static BuildRooms* const rooms = new BuildRooms;
    return *rooms;
  }

  std::unique_ptr<BuildRoom> Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (free_.empty()) return std::make_unique<BuildRoom>();
    std::unique_ptr<BuildRoom> room = std::move(free_.back());
    free_.pop_back();
    return room;
  }

  void Give(std::unique_ptr<BuildRoom> room) {
    const std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(std::move(room));
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<BuildRoom>> free_;
};

// One build of an index file, in four phases:
//   scan       TakeBlock takes each record's entries into the run of each key, noting whether
//              the run ascends;
//   sort runs  EndRuns hands every full run to the background, which writes the run of a key
//              still in order straight to its region and sorts any other into the run file;
//   merge      Merge merges the sorted runs of each key into its region;
//   write      Start lays out the file before the scan (a blank header, the key table, a region
//              per key); Finish digests the regions and writes the header after the merge.
class IndexBuilder {
 public:
  IndexBuilder(const std::filesystem::path& index_path, const std::filesystem::path& data_path,
               std::uint32_t record_length, std::string_view key_table,
               const std::vector<KeyLayout>& layouts, std::size_t run_bytes)
      : index_path_(index_path),
        data_path_(data_path),
        record_length_(record_length),
        key_table_(key_table),
        layouts_(layouts),
        expected_(WholeRecords(data_path, record_length)),
        run_records_(RunRecords(expected_, layouts, run_bytes)),
        runs_file_(std::filesystem::path(index_path.native() + ".runs")),
        room_(BuildRooms::Shared().Take()) {}
  ~IndexBuilder() {
    if (background_.valid()) background_.wait();
    BuildRooms::Shared().Give(std::move(room_));
  }
  IndexBuilder(const IndexBuilder&) = delete;
  IndexBuilder& operator=(const IndexBuilder&) = delete;

  WrittenIndex Build() {
    if (!Start()) return {};
    const DataScan scan = Scan();
    if (!scan.readable || scan.records != expected_ || !Merge()) return {};
    return Finish(scan);
  }

 private:
  // The build of one key's entries, phase by phase.
  struct KeyBuild {
    KeyBuild(const KeyLayout& key, std::fstream& out, std::uint64_t start)
        : layout(key), width(key.key_length + 4), region(out, start) {}

    // The bytes of a run in the room: its entries and 8 more for CopyPart's 8-byte steps.
    std::size_t RunBytes(std::size_t run_records) const { return run_records * width + 8; }

    const KeyLayout& layout;
    std::size_t width;  // of an entry
    // Scan: the run being filled, in the room's runs, and whether its entries so far ascend,
    // while in order.
    char* run = nullptr;
    bool run_ascending = true;
    // Sort runs: the run before, in the room's sorting, while the background writes or sorts it;
    // whether every entry so far came in order, and the last entry written while they did.
    char* sorting = nullptr;
    bool in_order = true;
    std::string last;
    // Merge: the sorted runs in the run file.
    std::vector<Run> runs;
    // Write: the key's place in the index file.
    RegionWriter region;
  };
  // Keys of a batch handed to the background, and whether their run is to be sorted.
  using Batch = std::vector<std::pair<KeyBuild*, bool>>;

  static std::uint64_t WholeRecords(const std::filesystem::path& data_path,
                                    std::uint32_t record_length) {
    std::error_code error;
    const std::uint64_t data_size = std::filesystem::file_size(data_path, error);
    return error || record_length == 0 ? 0 : data_size / record_length;
  }

  static std::size_t RunRecords(std::uint64_t expected, const std::vector<KeyLayout>& layouts,
                                std::size_t run_bytes) {
    std::size_t record_entry_bytes = 0;
    for (const KeyLayout& key : layouts) record_entry_bytes += key.key_length + 4;
    return static_cast<std::size_t>(std::max<std::uint64_t>(
        1, std::min<std::uint64_t>(expected,
                                   run_bytes / std::max<std::size_t>(1, record_entry_bytes))));
  }

  bool Start() {
    if (!StartFile(out_, index_path_, key_table_)) return false;
    std::uint64_t offset = kIndexHeaderSize + key_table_.size();
    keys_.reserve(layouts_.size());
    for (const KeyLayout& layout : layouts_) {
      offset += expected_ * keys_.emplace_back(layout, out_, offset).width;
    }
    char* run = room_->runs.Bytes(AllRunBytes());
    for (KeyBuild& key : keys_) {
      key.run = run;
      run += key.RunBytes(run_records_);
    }
    return true;
  }

  std::size_t AllRunBytes() const {
    std::size_t bytes = 0;
    for (const KeyBuild& key : keys_) bytes += key.RunBytes(run_records_);
    return bytes;
  }

  DataScan Scan() {
    background_ = std::async(std::launch::async, &IndexBuilder::PrepareRoom, this);
    const DataScan scan =
        ScanDataFile(data_path_, record_length_, expected_,
                     [this](const char* block, std::size_t records, std::uint64_t before) {
                       TakeBlock(block, records, before);
                     });
    if (in_run_ > 0) EndRuns(true);
    if (background_.valid()) background_.get();
    return scan;
  }

  // The background has nothing to do until the first runs end: meanwhile it makes the room of
  // the runs and of their sort, as fresh memory takes time when first touched.
  void PrepareRoom() {
    char* sorting = room_->sorting.Touched(AllRunBytes());
    std::size_t longest = 0;
    for (KeyBuild& key : keys_) {
      key.sorting = sorting;
      sorting += key.RunBytes(run_records_);
      longest = std::max(longest, key.layout.key_length);
    }
    room_->sort.Prepare(run_records_, longest);
  }

  void TakeBlock(const char* block, std::size_t records, std::uint64_t before) {
    for (std::size_t r = 0; r < records; ++r) {
      const char* record = block + r * record_length_;
      const auto number = static_cast<std::uint32_t>(before + r + 1);
      for (KeyBuild& key : keys_) {
        const std::size_t width = key.width;
        char* const start = key.run + in_run_ * width;
        char* entry = start;
        for (const auto& [at, length] : key.layout.parts) {
          CopyPart(entry, record + at, length);
          entry += length;
        }
        KeyIndex::PutRecord(entry, number);
        // The two entries before this one are compared while they are still in the cache; not
        // this one, whose bytes were stored just now. The last two of a run are compared when it
        // ends.
        if (key.run_ascending && in_run_ >= 2 &&
            !EntryLess(start - 2 * width, start - width, width)) {
          key.run_ascending = false;
        }
      }
      if (++in_run_ == run_records_) EndRuns(before + r + 1 == expected_);
    }
  }

  // Ends the run of every key. The run of a key still in order is written to its place, the runs
  // of other keys are sorted and added to the run file: both in the background while the scan
  // goes on, one batch at a time so that each file has one writer.
  void EndRuns(bool last) {
    const std::size_t count = std::exchange(in_run_, 0);
    if (background_.valid()) background_.get();
    Batch batch;
    for (KeyBuild& key : keys_) {
      const std::size_t width = key.width;
      const char* entries = key.run;
      const bool ascending =
          key.run_ascending &&
          (count < 2 ||
           EntryLess(entries + (count - 2) * width, entries + (count - 1) * width, width)) &&
          (key.last.empty() || count == 0 || EntryLess(key.last.data(), entries, width));
      if (!ascending && key.in_order) {
        key.in_order = false;
        key.run_ascending = false;
        if (last && key.region.size() == 0) {  // the whole table in one run
          key.region.Append(SortEntries(entries, count, key.layout.key_length, room_->sort),
                            count * width);
          continue;
        }
        MoveWrittenToRuns(key);
      }
      if (ascending && count > 0) key.last.assign(entries + (count - 1) * width, width);
      std::swap(key.run, key.sorting);
      batch.emplace_back(&key, !ascending);
    }
    if (batch.empty()) return;
    background_ = std::async(std::launch::async, &IndexBuilder::WriteOrSortRuns, this,
                             std::move(batch), count);
  }

  // What was written of a key in order so far becomes its first run.
  void MoveWrittenToRuns(KeyBuild& key) {
    RegionWriter& region = key.region;
    region.Flush();
    Run prefix{0, region.size() / key.width};
    const std::size_t copy_bytes = kIndexWriteBytes / key.width * key.width;
    char* const copy = room_->copy.Bytes(copy_bytes);
    for (std::uint64_t at = 0; at < region.size(); at += copy_bytes) {
      const auto bytes =
          static_cast<std::size_t>(std::min<std::uint64_t>(copy_bytes, region.size() - at));
      out_.seekg(static_cast<std::streamoff>(region.start() + at));
      out_.read(copy, static_cast<std::streamsize>(bytes));
      const std::uint64_t placed = runs_file_.Append(copy, bytes);
      if (at == 0) prefix.offset = placed;
    }
    if (prefix.count > 0) key.runs.push_back(prefix);
    region.Restart();
  }

  // In the background: the runs of `count` entries ended last.
  void WriteOrSortRuns(const Batch& batch, std::size_t count) {
    for (const auto& [key, sort] : batch) {
      const std::size_t bytes = count * key->width;
      if (!sort) {
        key->region.Append(key->sorting, bytes);
        continue;
      }
      const char* sorted = SortEntries(key->sorting, count, key->layout.key_length, room_->sort);
      key->runs.push_back({runs_file_.Append(sorted, bytes), count});
    }
  }

  bool Merge() {
    // The runs are all in the run file: their room goes to the merge.
    for (KeyBuild& key : keys_) {
      if (!key.runs.empty() &&
          !MergeRuns(runs_file_, key.runs, key.width, key.region, room_->runs, room_->sorting)) {
        return false;
      }
    }
    return true;
  }

  WrittenIndex Finish(const DataScan& scan) {
    std::vector<std::uint64_t> digests;
    for (KeyBuild& key : keys_) digests.push_back(key.region.Finish());
    WrittenIndex index;
    index.records = scan.records;
    index.data_digest = scan.digest;
    index.body_digest = BodyDigest(KeyTableDigest(key_table_), digests);
    FinishFile(out_, record_length_, index);
    return index;
  }

  const std::filesystem::path& index_path_;
  const std::filesystem::path& data_path_;
  const std::uint32_t record_length_;
  const std::string_view key_table_;
  const std::vector<KeyLayout>& layouts_;
  const std::uint64_t expected_;  // whole records of the data file
  const std::size_t run_records_;
  // Write.
  std::fstream out_;
  std::vector<KeyBuild> keys_;
  // Scan: the records in the runs being filled.
  std::size_t in_run_ = 0;
  // Sort runs and merge.
  RunFile runs_file_;
  // Taken from the rooms shared by all builds, and given back when done.
  std::unique_ptr<BuildRoom> room_;
  // Last, so that it is waited for before the state the background works on goes.
  std::future<void> background_;
};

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
  return IndexBuilder(index_path, data_path, record_length, key_table, keys, run_bytes).Build();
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
    merged.reserve(kIndexWriteBytes + width);
    for (;;) {
      if (at == stored.size() && left > 0) {
        const auto entries =
            static_cast<std::size_t>(std::min<std::uint64_t>(left, kIndexWriteBytes / width + 1));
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
      if (merged.size() >= kIndexWriteBytes) {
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
