#include "store/index_engine_runs.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <system_error>
#include <utility>

#include "store/index_engine_sort.h"

namespace xfer {

namespace {

// The read buffers of all runs of one key while they are merged.
constexpr std::size_t kMergeBytes = std::size_t{2} << 20;
constexpr std::size_t kMergeMinimumBytes = std::size_t{64} << 10;

// Entries merged in order, handed to a region in a second thread a buffer at a time while the
// next buffer is filled; the two buffers are halves of the scratch.
class MergedEntries {
 public:
  MergedEntries(RegionWriter& region, std::size_t width, Scratch& scratch)
      : region_(&region),
        width_(width),
        buffer_bytes_(std::max(kIndexWriteBytes / width, std::size_t{1}) * width),
        filling_(scratch.Bytes(2 * buffer_bytes_)),
        writing_(filling_ + buffer_bytes_) {}

  void Add(const char* entry) {
    std::memcpy(filling_ + filled_, entry, width_);
    filled_ += width_;
    if (filled_ == buffer_bytes_) HandOver();
  }
  // Hands over the entries left and waits until every entry is in the region.
  void Finish() {
    HandOver();
    written_.get();
  }

 private:
  void HandOver() {
    if (written_.valid()) written_.get();
    std::swap(filling_, writing_);
    written_ = std::async(std::launch::async, &RegionWriter::Append, region_, writing_,
                          std::exchange(filled_, 0));
  }

  RegionWriter* region_;
  std::size_t width_;
  std::size_t buffer_bytes_;
  char* filling_;
  std::size_t filled_ = 0;
  char* writing_;  // handed over, while the second thread writes it
  std::future<void> written_;
};

// The merge through a tree of losers over the runs by their next entry, the smallest at its
// root: each entry taken costs one comparison per level. Each run's head holds its entry's first
// bytes as words, so that comparisons seldom read the entries: runs of one key sorted alike tend
// to be at the same first bytes at once.
class RunMerge {
 public:
  RunMerge(RunFile& runs_file, const std::vector<Run>& runs, std::size_t width, Scratch& reads)
      : runs_file_(&runs_file),
        width_(width),
        chunk_entries_(std::max<std::size_t>(
            1, std::max(kMergeMinimumBytes, kMergeBytes / runs.size()) / width)),
        head_words_(std::min(kHeadWords, (width + 7) / 8)),
        head_bytes_(std::min(width, 8 * kHeadWords)),
        cursors_(runs.size()),
        heads_(runs.size()),
        losers_(runs.size()) {
    char* const buffers = reads.Bytes(runs.size() * chunk_entries_ * width);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      cursors_[i].left = runs[i];
      cursors_[i].buffer = buffers + i * chunk_entries_ * width;
      heads_[i].done = !Refill(cursors_[i]);
      if (!heads_[i].done) SetHead(i);
    }
  }

  bool Into(RegionWriter& region, Scratch& merged_scratch) {
    // Locals rather than members, which the compiler would reload after every entry copied.
    const std::size_t count = cursors_.size();
    const std::size_t width = width_;
    MergedEntries merged(region, width, merged_scratch);
    for (std::size_t winner = PlayFirstMatches(); !heads_[winner].done;) {
      Cursor& cursor = cursors_[winner];
      merged.Add(cursor.buffer + cursor.at);
      cursor.at += width;
      if (cursor.at < cursor.end || Refill(cursor)) {
        SetHead(winner);
      } else {
        heads_[winner].done = true;
      }
      // The new head plays the losers on its way to the root.
      for (std::size_t n = (count + winner) / 2; n > 0; n /= 2) {
        if (Less(losers_[n], winner)) std::swap(losers_[n], winner);
      }
    }
    merged.Finish();
    return runs_file_->good();
  }

 private:
  static constexpr std::size_t kHeadWords = 4;

  // What is left of a run and the piece of it read, into its `chunk_entries_` of the reads.
  struct Cursor {
    Run left;
    char* buffer = nullptr;
    std::size_t at = 0;
    std::size_t end = 0;
  };
  struct Head {
    std::uint64_t words[kHeadWords];
    bool done;  // the run is used up: it loses to every other
  };

  // Reads the next piece of the run; false when it is used up or cannot be read.
  bool Refill(Cursor& cursor) {
    const std::size_t entries =
        static_cast<std::size_t>(std::min<std::uint64_t>(cursor.left.count, chunk_entries_));
    if (entries == 0 || !runs_file_->Read(cursor.left.offset, cursor.buffer, entries * width_)) {
      return false;
    }
    cursor.left.offset += entries * width_;
    cursor.left.count -= entries;
    cursor.at = 0;
    cursor.end = entries * width_;
    return true;
  }

  void SetHead(std::size_t run) {
    const char* entry = cursors_[run].buffer + cursors_[run].at;
    for (std::size_t w = 0; w < head_words_; ++w) {
      heads_[run].words[w] = KeyWord(entry, 8 * w, width_);
    }
  }

  // Whether the next entry of run `a` sorts before that of run `b`.
  bool Less(std::size_t a, std::size_t b) const {
    if (heads_[a].done || heads_[b].done) return !heads_[a].done;
    for (std::size_t w = 0; w < head_words_; ++w) {
      if (heads_[a].words[w] != heads_[b].words[w]) return heads_[a].words[w] < heads_[b].words[w];
    }
    return width_ > head_bytes_ &&
           EntryLess(cursors_[a].buffer + cursors_[a].at + head_bytes_,
                     cursors_[b].buffer + cursors_[b].at + head_bytes_, width_ - head_bytes_);
  }

  // Fills the tree and returns the run at its root. Node n (1 <= n < count) holds the loser of
  // the match between its children 2n and 2n + 1; run i is leaf count + i. The winners of the
  // first matches are played upwards.
  std::size_t PlayFirstMatches() {
    const std::size_t count = cursors_.size();
    std::vector<std::size_t> winners(2 * count);
    for (std::size_t i = 0; i < count; ++i) winners[count + i] = i;
    for (std::size_t n = count; n-- > 1;) {
      const std::size_t a = winners[2 * n];
      const std::size_t b = winners[2 * n + 1];
      winners[n] = Less(b, a) ? b : a;
      losers_[n] = winners[n] == a ? b : a;
    }
    return count == 1 ? 0 : winners[1];
  }

  RunFile* runs_file_;
  std::size_t width_;
  std::size_t chunk_entries_;  // read from a run at a time
  std::size_t head_words_;
  std::size_t head_bytes_;
  std::vector<Cursor> cursors_;  // by run
  std::vector<Head> heads_;      // by run
  std::vector<std::size_t> losers_;
};

}  // namespace

RunFile::~RunFile() {
  if (!created_) return;
  file_.close();
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::uint64_t RunFile::Append(const char* bytes, std::size_t count) {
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

bool RunFile::Read(std::uint64_t offset, char* to, std::size_t count) {
  file_.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(file_.read(to, static_cast<std::streamsize>(count)));
}

bool MergeRuns(RunFile& runs_file, const std::vector<Run>& runs, std::size_t width,
               RegionWriter& region, Scratch& reads, Scratch& merged) {
  return RunMerge(runs_file, runs, width, reads).Into(region, merged);
}

}  // namespace xfer
