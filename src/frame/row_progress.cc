/*
 * Shows that a pass is starting by putting its name and row count on the status rows and resetting
 * the gauge.
 */
#include "frame/row_progress.h"

#include <string>

namespace xfer {

RowProgress::RowProgress(UserPort& port, std::string_view pass, std::int64_t rows)
    : port_(port), rows_(rows) {
  port_.SetStatusRow(StatusRow::kFile, pass);
  port_.SetStatusRow(StatusRow::kRecords, std::to_string(rows));
  port_.Gauge(-1);
}

}  // namespace xfer
