// What a run could not convert, counted by reason, and what it found wrong with its sources, for
// the closing message.
//
// A record that cannot be converted is skipped and counted, never stops the run; the end of the
// run says how many and why. A source that is damaged, unreadable or missing where it is expected
// is a warning; skipped records and warnings make a run one to review. A note (an optional file
// missing) is shown and asks for nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace xfer {

class RunReport {
 public:
  // Counts one skipped record; `reason` is a short UTF-8 text such as "cuenta con byte 0".
  void Skip(const std::string& reason, std::int64_t count = 1) { skipped_[reason] += count; }

  std::int64_t skipped_total() const {
    std::int64_t total = 0;
    for (const auto& [reason, count] : skipped_) total += count;
    return total;
  }
  const std::map<std::string, std::int64_t>& skipped() const { return skipped_; }

  // A finding about a source, naming the file: "DIARIO01.DBF: ...". Said once however often met.
  void Warn(const std::string& text) { Add(warnings_, text); }
  void Note(const std::string& text) { Add(notes_, text); }
  const std::vector<std::string>& warnings() const { return warnings_; }
  const std::vector<std::string>& notes() const { return notes_; }

  // Records were skipped or a source was found wanting.
  bool needs_review() const { return skipped_total() > 0 || !warnings_.empty(); }

  // Lines "N registros omitidos: reason", one per reason; empty when nothing was skipped.
  std::vector<std::string> SkippedLines() const {
    std::vector<std::string> lines;
    for (const auto& [reason, count] : skipped_) {
      lines.push_back(std::to_string(count) + " registros omitidos: " + reason);
    }
    return lines;
  }

 private:
  static void Add(std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines) {
      if (line == text) return;
    }
    lines.push_back(text);
  }

  std::map<std::string, std::int64_t> skipped_;
  std::vector<std::string> warnings_;
  std::vector<std::string> notes_;
};

}  // namespace xfer
