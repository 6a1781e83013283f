// The progress of a pass over the rows of a table read row by row (an Access table): the pass's
// name and row count on the status rows and the gauge reset when it starts, the gauge moved every
// few thousand rows, and cleared when it ends.
#pragma once

#include <cstdint>
#include <string_view>

#include "store/user_port.h"

namespace xfer {

class RowProgress {
 public:
  RowProgress(UserPort& port, std::string_view pass, std::int64_t rows);
  ~RowProgress() { port_.Gauge(0); }
  RowProgress(const RowProgress&) = delete;
  RowProgress& operator=(const RowProgress&) = delete;

  // One more row read.
  void Row() {
    if (++read_ % kStride == 0) port_.Gauge(read_, rows_);
  }
  std::int64_t read() const { return read_; }

 private:
  static constexpr std::int64_t kStride = 4096;  // rows between two moves of the gauge

  UserPort& port_;
  std::int64_t rows_;
  std::int64_t read_ = 0;
};

}  // namespace xfer
