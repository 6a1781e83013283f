// The RC4 mask of Jet database files.
//
// Part of the header page (from byte 0x18: 128 bytes in Jet 4, 126 in Jet 3) is masked with RC4
// under the fixed key kJetHeaderKey. When the unmasked database key (4 bytes at 0x3E) is not 0,
// the database is encrypted: every page n >= 1 is masked under the key (database key XOR n).
#pragma once

#include <cstddef>
#include <cstdint>

namespace xfer {

inline constexpr std::uint32_t kJetHeaderKey = 0x6B39DAC7;

// Masks (or unmasks: the operation is its own inverse) `count` bytes with RC4 under the 4-byte
// little-endian `key`.
void JetMask(std::uint32_t key, char* bytes, std::size_t count);

}  // namespace xfer
