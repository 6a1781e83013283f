/*
 * Encodes and decodes the fixed index header and computes StreamDigest, a streaming hash that
 * keeps four lanes. Update feeds whole 32-byte blocks, one word to each lane, and holds any
 * partial block in pending_. Finish folds the byte count, the pending tail and the lanes into one
 * value without changing any state. BodyDigest chains each key's digest onto the key table's
 * digest.
 */
#include "store/index_engine_format.h"

#include <bit>
#include <cstring>

namespace xfer {

namespace {

constexpr char kMagic[8] = {'T', 'Q', 'X', 'C', 'I', 'D', 'X', '2'};

// Little-endian, low byte first: value 0x0102 in 4 bytes is written as 02 01 00 00.
void PutNumber(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t GetNumber(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  // Reading from the highest byte down means the first byte ends up lowest, which mirrors
  // PutNumber.
  for (int i = bytes - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// Eight bytes as a little-endian word, whatever the machine.
std::uint64_t Word(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  // Only the branch for a big-endian build is compiled.
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i) swapped = (swapped << 8) | ((word >> (8 * i)) & 0xFF);
    word = swapped;
  }
  return word;
}

}  // namespace

StreamDigest::StreamDigest(std::uint64_t seed)
    : seed_(seed), lanes_{seed, seed + 1, seed + 2, seed + 3} {}

void StreamDigest::Block(const char* bytes) {
  for (int lane = 0; lane < 4; ++lane) lanes_[lane] = Mix(lanes_[lane], Word(bytes + 8 * lane));
}

void StreamDigest::Update(const char* bytes, std::size_t count) {
  count_ += count;
  // A partial block left by an earlier call is filled first; if it is still short, the loop has
  // nothing to do.
  if (pending_size_ > 0) {
    const std::size_t take = std::min(count, sizeof pending_ - pending_size_);
    std::memcpy(pending_ + pending_size_, bytes, take);
    pending_size_ += take;
    bytes += take;
    count -= take;
    if (pending_size_ < sizeof pending_) return;
    Block(pending_);
    pending_size_ = 0;
  }
  // The lanes in locals, so that they stay in registers through the loop.
  std::uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  for (; count >= 32; bytes += 32, count -= 32) {
    a = Mix(a, Word(bytes));
    b = Mix(b, Word(bytes + 8));
    c = Mix(c, Word(bytes + 16));
    d = Mix(d, Word(bytes + 24));
  }
  lanes_[0] = a, lanes_[1] = b, lanes_[2] = c, lanes_[3] = d;
  // Fewer than 32 bytes remain here; they wait in pending_ for the next Update or for Finish.
  std::memcpy(pending_, bytes, count);
  pending_size_ = count;
}

std::uint64_t StreamDigest::Finish() const {
  // Mixing the count first keeps inputs apart whose tails read alike: one zero byte and no bytes
  // both give tail 0.
  std::uint64_t hash = Mix(seed_, count_);
  std::size_t at = 0;
  for (; at + 8 <= pending_size_; at += 8) hash = Mix(hash, Word(pending_ + at));
  std::uint64_t tail = 0;
  for (; at < pending_size_; ++at) tail = (tail << 8) | static_cast<unsigned char>(pending_[at]);
  hash = Mix(hash, tail);
  for (std::uint64_t lane : lanes_) hash = Mix(hash, lane);
  return hash;
}

std::string IndexHeader::Encode() const {
  std::string out(kMagic, sizeof kMagic);
  PutNumber(out, record_length, 4);
  // The zero fields at offsets 12 and 32 are skipped by Decode.
  PutNumber(out, 0, 4);
  PutNumber(out, records, 8);
  PutNumber(out, data_digest, 8);
  PutNumber(out, 0, 8);
  PutNumber(out, body_digest, 8);
  return out;
}

std::optional<IndexHeader> IndexHeader::Decode(std::string_view bytes) {
  if (bytes.size() < kIndexHeaderSize ||
      bytes.substr(0, sizeof kMagic) != std::string_view(kMagic, sizeof kMagic)) {
    return std::nullopt;
  }
  IndexHeader header;
  header.record_length = static_cast<std::uint32_t>(GetNumber(bytes, 8, 4));
  header.records = GetNumber(bytes, 16, 8);
  header.data_digest = GetNumber(bytes, 24, 8);
  header.body_digest = GetNumber(bytes, 40, 8);
  return header;
}

std::uint64_t BodyDigest(std::uint64_t key_table_digest, const std::vector<std::uint64_t>& keys) {
  std::uint64_t hash = key_table_digest;
  // Each key's digest folds into the running hash, so the order of the keys changes the result.
  for (std::uint64_t key : keys) hash = StreamDigest::Mix(hash, key);
  return hash;
}

}  // namespace xfer
