/*
 * RC4 over a byte buffer in place: the key schedule spreads the four key bytes over a 256-byte
 * state, then each byte is XORed with the next keystream byte.
 */
#include "frame/jet_mask.h"

#include <array>
#include <utility>

namespace xfer {

void JetMask(std::uint32_t key, char* bytes, std::size_t count) {
  std::array<std::uint8_t, 256> state;
  for (int i = 0; i < 256; ++i) state[i] = static_cast<std::uint8_t>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + state[i] + ((key >> (8 * (i % 4))) & 0xFF)) & 0xFF;
    std::swap(state[i], state[j]);
  }
  for (std::size_t n = 0, i = 0, j = 0; n < count; ++n) {
    i = (i + 1) & 0xFF;
    j = (j + state[i]) & 0xFF;
    std::swap(state[i], state[j]);
    bytes[n] = static_cast<char>(bytes[n] ^ state[(state[i] + state[j]) & 0xFF]);
  }
}

}  // namespace xfer
