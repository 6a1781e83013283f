#include "frame/source_pass.h"

#include "frame/stop_signal.h"

namespace xfer {

SourcePass::SourcePass(UserPort& port, SourceFile& file, SourceLayout layout,
                       std::size_t block_budget, std::int64_t gauge_total)
    : port_(port), file_(file), layout_(layout), budget_(block_budget) {
  if (layout_.record_length > 0 && file_.size() > layout_.start_offset) {
    const std::uint64_t bytes = file_.size() - layout_.start_offset;
    total_ = static_cast<std::int64_t>(bytes / layout_.record_length);
    trailing_ = bytes % layout_.record_length;
  }
  gauge_total_ = gauge_total >= 0 ? gauge_total : total_;
}

bool SourcePass::Begin(std::string_view status) {
  if (total_ == 0) return false;
  port_.Gauge(-1);
  if (!status.empty()) port_.SetStatus(status);
  return true;
}

std::int64_t SourcePass::Run(std::initializer_list<RecordSink> sinks, const BlockEnd& block_end) {
  const BlockScanLayout scan{.start_offset = layout_.start_offset,
                             .record_length = layout_.record_length,
                             .target_record_length = 1,  // target records are the sinks' own
                             .budget = budget_,
                             .skip_deleted = layout_.skip_deleted};
  const auto each = [&sinks](std::string_view record, BlockOutput&) {
    for (const RecordSink& sink : sinks) sink(record);
  };
  const auto after_block = [&](std::int64_t read) {
    if (block_end) block_end();
    StopIfAsked();
    if (gauge_total_ > 0) port_.Gauge(read, gauge_total_);
  };
  return BlockScan(
             file_, scan, each, [](std::string_view) {}, after_block)
      .read;
}

}  // namespace xfer
