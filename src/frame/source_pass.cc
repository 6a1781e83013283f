/*
 * Drives one read of a record source in blocks. Each record goes to every sink in turn, then the
 * block hook, the stop check and the gauge run after each block.
 */
#include "frame/source_pass.h"

#include "frame/stop_signal.h"

namespace xfer {

SourcePass::SourcePass(UserPort& port, SourceFile& file, SourceLayout layout,
                       std::size_t block_budget, std::int64_t gauge_total)
    : port_(port),
      fixed_(std::in_place, file, layout),
      source_(*fixed_),
      budget_(block_budget),
      gauge_total_(gauge_total) {}

SourcePass::SourcePass(UserPort& port, RecordSource& source, std::size_t block_budget)
    : port_(port), source_(source), budget_(block_budget), gauge_total_(-1) {}

bool SourcePass::Begin(std::string_view status) {
  // An empty source returns false before the gauge or status is touched.
  if (total() == 0) return false;
  port_.Gauge(-1);
  if (!status.empty()) port_.SetStatus(status);
  return true;
}

std::int64_t SourcePass::Run(std::initializer_list<RecordSink> sinks, const BlockEnd& block_end,
                             std::size_t target_record_length) {
  const auto each = [&sinks](std::string_view record, BlockOutput&) {
    for (const RecordSink& sink : sinks) sink(record);
  };
  const auto after_block = [&](std::int64_t read) {
    if (block_end) block_end();
    StopIfAsked();
    // An explicit gauge total of 0 never moves the gauge; -1 falls back to the source's own
    // progress.
    if (gauge_total_ >= 0) {
      if (gauge_total_ > 0) port_.Gauge(read, gauge_total_);
    } else if (source_.total() > 0) {
      port_.Gauge(source_.done(), source_.total());
    }
  };
  // Rewinding lets a second Run read the source again from its first record.
  source_.Rewind();
  // The target records are the sinks' own: the scan's output stays empty.
  return BlockScan(
             source_, 1,
             RecordsPerBlock(budget_, source_.record_length(), target_record_length) *
                 source_.record_length(),
             each, [](std::string_view) {}, after_block)
      .read;
}

}  // namespace xfer
