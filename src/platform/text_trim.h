// Trimming blanks from both ends of a text.
//
// Which bytes are blanks depends on where the text comes from, so the caller names them: fields of
// fixed-width records (dBase, Tinfor, Tabulon) are padded with spaces only, and a tab or a NUL in
// them is data; text typed by people (settings lines, Access values) counts tabs as blanks too.
#pragma once

#include <cstddef>
#include <string_view>

namespace xfer {

inline constexpr std::string_view kSpace = " ";
inline constexpr std::string_view kSpaceOrTab = " \t";

// `text` without the bytes of `blanks` at either end: a view into `text`, empty when it holds
// nothing but blanks. Inline: converters trim fields of every record.
inline std::string_view TrimBlanks(std::string_view text, std::string_view blanks = kSpace) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace xfer
