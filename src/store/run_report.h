// What a run could not convert, counted by reason, for the closing message.
//
// A record that cannot be converted is skipped and counted, never stops the run; the end of the
// run says how many and why.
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

  // Lines "N registros omitidos: reason", one per reason; empty when nothing was skipped.
  std::vector<std::string> SkippedLines() const {
    std::vector<std::string> lines;
    for (const auto& [reason, count] : skipped_) {
      lines.push_back(std::to_string(count) + " registros omitidos: " + reason);
    }
    return lines;
  }

 private:
  std::map<std::string, std::int64_t> skipped_;
};

}  // namespace xfer
