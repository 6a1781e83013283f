// Where a field lies in a fixed-length source record: its offset from 0 and its width. The layouts
// of the text and binary files of several packages are tables of spans.
#pragma once

#include <cstddef>
#include <string_view>

namespace xfer {

struct FieldSpan {
  std::size_t offset;
  std::size_t width;

  constexpr std::size_t end() const { return offset + width; }
  // The field's bytes. REQUIRES: record.size() >= end().
  std::string_view Of(std::string_view record) const { return record.substr(offset, width); }
};

}  // namespace xfer
