#include "converters/tinfor/tinfor_source.h"

#include "frame/platform/paths.h"

namespace xfer {

std::filesystem::path TinforCompany::PathOf(const TinforLayout& layout) const {
  return JoinPath(folder, number + std::string(layout.name));
}

bool ValidCompanyNumber(std::string_view number) {
  return !number.empty() && number.find_first_of(std::string_view("/\\\0", 3)) == number.npos;
}

BlockScanLayout ScanLayout(const TinforLayout& layout, std::size_t target_record_length) {
  BlockScanLayout scan;
  scan.start_offset = layout.first_offset;
  scan.record_length = layout.record_length;
  scan.target_record_length = target_record_length;
  scan.budget = kTinforBlockBudget;
  return scan;
}

RecordCount CountRecords(std::uint64_t file_size, const TinforLayout& layout) {
  if (file_size <= layout.first_offset) return {};
  const std::uint64_t body = file_size - layout.first_offset;
  return {body / layout.record_length, body % layout.record_length};
}

}  // namespace xfer
