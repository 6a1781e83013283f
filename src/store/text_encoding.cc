/*
 * Converts text between single-byte Windows-1252 and UTF-8, one character at a time. Cp1252ToUtf8
 * maps each byte to a code point through CodePoint and encodes it with AppendUtf8. Utf8ToCp1252
 * decodes each sequence by hand and maps its code point back to a byte with ByteOf, which searches
 * the same kHigh table, so the two directions agree.
 */
#include "store/text_encoding.h"

#include <array>
#include <cstdint>

namespace xfer {

namespace {

// Code points of bytes 0x80-0x9F in Windows-1252; 0 marks the five unassigned bytes.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes outside 0x80-0x9F, and the unassigned bytes inside that range, keep their own value as the
// code point. A byte such as 0x81 therefore survives a round trip: ByteOf gives it back through
// its last test.
char32_t CodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0) return kHigh[byte - 0x80];
  return byte;
}

// CodePoint never returns a value above the table's largest entry, which is below 0x10000, so at
// most three bytes are needed. For 0xE9 this writes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char ByteOf(char32_t cp) {
  // The zero entries of kHigh can never match, because a code point 0 already returns here.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  }
  if (cp >= 0x80 && cp <= 0x9F) return static_cast<char>(cp);
  return '?';
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, CodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the number of continuation bytes. A stray continuation byte (0x80-0xBF)
    // gets none and, not being below 0x80, is invalid.
    const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // Keeps the payload bits of the lead byte. For 0xC3 with one continuation byte the mask is
    // 0x1F, so cp starts as 3; with 0xA9 following, cp becomes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & (extra > 0 ? 0x7F >> (extra + 1) : 0x7F);
    bool valid = lead < 0x80 || (extra > 0 && i + extra < text.size());
    for (std::size_t k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // An invalid sequence emits only its lead byte, unchanged, and resumes at the next byte, so
    // the bytes that followed are read again as lead bytes.
    if (!valid) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    out += ByteOf(cp);
    i += 1 + extra;
  }
  return out;
}

}  // namespace xfer
