/*
 * Writes text as JSON strings, and arrays of them, escaping only what JSON requires.
 */
#include "frame/json_text.h"

#include <cstdio>
#include <string>

namespace xfer {

void JsonString(std::ostream& out, std::string_view text) {
  out << '"';
  for (const unsigned char c : text) {
    switch (c) {
      case '"':
        out << "\\\"";
        break;
      case '\\':
        out << "\\\\";
        break;
      case '\n':
        out << "\\n";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out << escaped;
        } else {
          out << static_cast<char>(c);
        }
    }
  }
  out << '"';
}

void JsonLines(std::ostream& out, const std::vector<std::string>& lines) {
  out << '[';
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out << ',';
    JsonString(out, lines[i]);
  }
  out << ']';
}

}  // namespace xfer
