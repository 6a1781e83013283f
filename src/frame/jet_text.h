// Text of Jet 4 databases: UTF-16 little-endian, optionally in the compressed form.
//
// A compressed text starts with the bytes FF FE and then alternates between runs of one-byte
// characters (the high byte 0 left out) and runs of two-byte characters, each switch marked by a
// byte 0. The text starts in the one-byte mode.
#pragma once

#include <string>
#include <string_view>

namespace xfer {

// UTF-8 of a stored text (plain or compressed UTF-16LE). Unpaired surrogates and a trailing odd
// byte become U+FFFD; the result is always valid UTF-8.
std::string JetTextToUtf8(std::string_view bytes);

// The UTF-16 code units of a UTF-8 text. Malformed bytes are taken as Windows-1252 letters, as
// the rest of the suite does with stray single-byte text.
std::u16string Utf8ToUtf16(std::string_view text);

// A table or column name folded so that names equal without regard to case (ASCII and Latin-1
// letters, as "Año" and "AÑO") fold alike.
std::u16string FoldedName(std::string_view utf8);

}  // namespace xfer
