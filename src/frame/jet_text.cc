/*
 * Decodes Jet 4 stored text to UTF-8, turns UTF-8 back into UTF-16 code units, and gives a
 * case-folded form for comparing names. Stored bytes are first widened to code units, by expanding
 * the compressed form or pairing bytes little-endian; then surrogate pairs are joined and the
 * result is encoded as UTF-8. The reverse path decodes UTF-8 strictly and falls back to
 * Windows-1252 one bad byte at a time.
 */
#include "frame/jet_text.h"

#include <cstdint>

#include "store/text_encoding.h"

namespace xfer {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Expands the compressed form to plain UTF-16 code units.
std::u16string Expand(std::string_view bytes) {
  std::u16string units;
  bool one_byte = true;
  // Starts past the FF FE marker, in one-byte mode.
  std::size_t i = 2;
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    // A zero byte is only a mode switch and yields no character.
    if (b == 0) {
      one_byte = !one_byte;
      ++i;
    } else if (one_byte) {
      units += static_cast<char16_t>(b);
      ++i;
    } else if (i + 1 < bytes.size()) {
      units += static_cast<char16_t>(b | (static_cast<unsigned char>(bytes[i + 1]) << 8));
      i += 2;
    } else {
      units += static_cast<char16_t>(kReplacement);
      ++i;
    }
  }
  return units;
}

std::u16string Plain(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  // An odd trailing byte can't form a unit, so it becomes U+FFFD.
  if (bytes.size() % 2 != 0) units += static_cast<char16_t>(kReplacement);
  return units;
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u < 0xE000; }

// The length of the UTF-8 sequence starting at `i`, or 0 when it is malformed; `c` receives it.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
  auto b = static_cast<unsigned char>(text[i]);
  std::size_t length = b < 0x80           ? 1
                       : (b >> 5) == 0x6  ? 2
                       : (b >> 4) == 0xE  ? 3
                       : (b >> 3) == 0x1E ? 4
                                          : 0;
  if (length == 0 || i + length > text.size()) return 0;
  c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t k = 1; k < length; ++k) {
    auto t = static_cast<unsigned char>(text[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    c = (c << 6) | (t & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms (C0 80 for U+0000, for instance), values past U+10FFFF and encoded
  // surrogates.
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return 0;
  return length;
}

}  // namespace

std::string JetTextToUtf8(std::string_view bytes) {
  bool compressed = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                    static_cast<unsigned char>(bytes[1]) == 0xFE;
  std::u16string units = compressed ? Expand(bytes) : Plain(bytes);
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    // A high surrogate followed by a low one joins into one code point: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = U+1F600.
    if (IsHigh(u) && i + 1 < units.size() && IsLow(units[i + 1])) {
      AppendUtf8(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00),
                 out);
      ++i;
    } else if (IsHigh(u) || IsLow(u)) {
      AppendUtf8(kReplacement, out);
    } else {
      AppendUtf8(u, out);
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string units;
  units.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    std::size_t length = DecodeUtf8(text, i, c);
    // A malformed byte is taken alone as a Windows-1252 letter; when that yields nothing
    // decodable, U+FFFD is used. Either way one byte is consumed, so the loop always advances.
    if (length == 0) {
      std::string letter = Cp1252ToUtf8(text.substr(i, 1));
      if (letter.empty() || DecodeUtf8(letter, 0, c) == 0) c = kReplacement;
      length = 1;
    }
    // Code points beyond the BMP become a surrogate pair, the inverse of the join in
    // JetTextToUtf8.
    if (c >= 0x10000) {
      units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(c);
    }
    i += length;
  }
  return units;
}

std::u16string FoldedName(std::string_view utf8) {
  std::u16string units = Utf8ToUtf16(utf8);
  for (char16_t& u : units) {
    // Lowers A–Z and Latin-1 U+00C0–U+00DE except the multiplication sign U+00D7: Ñ (U+00D1)
    // becomes ñ (U+00F1). Other characters are left as they are.
    if ((u >= u'A' && u <= u'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) u += 0x20;
  }
  return units;
}

}  // namespace xfer
