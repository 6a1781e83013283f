// Placing a text into a fixed-width field of a record.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace xfer {

// Places `text` left-justified into the `width` bytes at `field`, padded with blanks or cut.
// Inline: converters call it for every field of every record.
inline void PutFieldText(char* field, std::size_t width, std::string_view text) {
  const std::size_t used = std::min(width, text.size());
  if (used > 0) std::memcpy(field, text.data(), used);
  if (used < width) std::memset(field + used, ' ', width - used);
}

}  // namespace xfer
