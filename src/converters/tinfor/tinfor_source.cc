#include "converters/tinfor/tinfor_source.h"

#include "platform/paths.h"

namespace xfer {

std::filesystem::path TinforCompany::PathOf(const TinforLayout& layout) const {
  return JoinPath(folder, number + std::string(layout.name));
}

bool ValidCompanyNumber(std::string_view number) {
  return !number.empty() && number.find_first_of(std::string_view("/\\\0", 3)) == number.npos;
}

RecordCount CountRecords(std::uint64_t file_size, const TinforLayout& layout) {
  if (file_size <= layout.first_offset) return {};
  const std::uint64_t body = file_size - layout.first_offset;
  return {body / layout.record_length, body % layout.record_length};
}

std::int64_t ForEachRecord(SourceFile& file, const TinforLayout& layout,
                           const std::function<void(std::string_view record)>& each,
                           const ScanProgress& progress) {
  const auto rule = [&each](std::string_view record, BlockOutput&) { each(record); };
  BlockScanLayout scan;
  scan.start_offset = layout.first_offset;
  scan.record_length = layout.record_length;
  scan.target_record_length = 1;  // target records are built by the caller, not by the scan
  scan.budget = kTinforBlockBudget;
  return BlockScan(
             file, scan, rule, [](std::string_view) {}, progress)
      .read;
}

}  // namespace xfer
