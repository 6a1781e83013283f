#include "store/index_engine_open_index.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <future>

namespace xfer {

namespace {

constexpr char kMagic[8] = {'T', 'Q', 'X', 'C', 'I', 'D', 'X', '1'};
constexpr std::size_t kHeaderSize = 48;
constexpr std::size_t kScanBytes = 1 << 22;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
  hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
  return hash ^ (hash >> 31);
}

// A digest of a run of bytes, chained from `hash`: four lanes of 8-byte words side by side, so
// that the multiplications do not wait on one another.
std::uint64_t Digest(std::uint64_t hash, const char* bytes, std::size_t count) {
  std::uint64_t lanes[4] = {hash, hash + 1, hash + 2, hash + 3};
  std::size_t at = 0;
  for (; at + 32 <= count; at += 32) {
    for (int lane = 0; lane < 4; ++lane) {
      std::uint64_t word;
      std::memcpy(&word, bytes + at + 8 * lane, 8);
      lanes[lane] = Mix(lanes[lane], word);
    }
  }
  hash = Mix(hash, count);
  for (; at + 8 <= count; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    hash = Mix(hash, word);
  }
  std::uint64_t tail = 0;
  for (; at < count; ++at) tail = (tail << 8) | static_cast<unsigned char>(bytes[at]);
  hash = Mix(hash, tail);
  for (std::uint64_t lane : lanes) hash = Mix(hash, lane);
  return hash;
}

void PutNumber(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t GetNumber(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

}  // namespace

OpenIndex::OpenIndex(std::filesystem::path index_path, std::filesystem::path data_path,
                     const TableSlot& slot)
    : index_path_(std::move(index_path)),
      data_path_(std::move(data_path)),
      record_length_(static_cast<std::uint32_t>(slot.record_length)),
      parts_(slot.keys) {
  for (const std::vector<KeyPart>& key : slot.keys) {
    std::vector<std::pair<int, int>> extract;
    int length = 0;
    for (const KeyPart& part : key) {
      extract.emplace_back(slot.Field(part.position).offset + part.first - 1, part.length);
      length += part.length;
    }
    extracts_.push_back(std::move(extract));
    keys_.emplace_back(length);
  }
}

template <typename Take>
OpenIndex::DataScan OpenIndex::ScanData(Take&& take) const {
  DataScan scan;
  std::ifstream in(data_path_, std::ios::binary);
  if (!in) {
    scan.readable = std::filesystem::exists(data_path_) ? false : true;
    return scan;
  }
  if (record_length_ == 0) return scan;
  const std::size_t block_records = std::max<std::size_t>(1, kScanBytes / record_length_);
  std::vector<char> block(block_records * record_length_);
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const std::size_t records = static_cast<std::size_t>(in.gcount()) / record_length_;
    if (records == 0) break;
    scan.digest = Digest(scan.digest, block.data(), records * record_length_);
    take(block.data(), records, scan.records);
    scan.records += records;
  }
  if (in.bad()) scan.readable = false;
  return scan;
}

std::string OpenIndex::Describe() const {
  std::string table;
  PutNumber(table, keys_.size(), 4);
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    PutNumber(table, parts_[k].size(), 4);
    for (const KeyPart& part : parts_[k]) {
      PutNumber(table, static_cast<std::uint64_t>(part.position), 4);
      PutNumber(table, static_cast<std::uint64_t>(part.first), 4);
      PutNumber(table, static_cast<std::uint64_t>(part.length), 4);
    }
  }
  return table;
}

OpenIndex::LoadResult OpenIndex::Load() {
  std::ifstream in(index_path_, std::ios::binary | std::ios::ate);
  if (!in) return LoadResult::kMissing;
  const auto size = static_cast<std::uint64_t>(in.tellg());
  if (size == 0) return LoadResult::kMissing;
  in.seekg(0);
  const auto read = [&in](char* to, std::uint64_t count) {
    return static_cast<bool>(in.read(to, static_cast<std::streamsize>(count)));
  };
  std::string header(kHeaderSize, '\0');
  if (size < kHeaderSize || !read(header.data(), kHeaderSize) ||
      std::memcmp(header.data(), kMagic, 8) != 0) {
    return LoadResult::kDamaged;
  }
  const std::uint64_t body_size = size - kHeaderSize;
  const std::string description = Describe();
  std::string stored(std::min<std::uint64_t>(description.size(), body_size), '\0');
  if (!read(stored.data(), stored.size())) return LoadResult::kDamaged;
  if (GetNumber(header, 8, 4) != record_length_ || stored != description) {
    return LoadResult::kStale;  // made for other keys or another record length
  }
  const std::uint64_t records = GetNumber(header, 16, 8);
  if (records > body_size) return LoadResult::kDamaged;
  std::uint64_t expected = description.size();
  for (const KeyIndex& key : keys_) expected += records * key.stride();
  if (expected != body_size) return LoadResult::kDamaged;

  std::uint64_t digest = Digest(0, description.data(), description.size());
  std::vector<std::vector<char>> entries;
  for (const KeyIndex& key : keys_) {
    entries.emplace_back(records * key.stride());
    if (!read(entries.back().data(), entries.back().size())) return LoadResult::kDamaged;
    digest = Digest(digest, entries.back().data(), entries.back().size());
  }
  if (digest != GetNumber(header, 40, 8)) return LoadResult::kDamaged;

  const DataScan scan = ScanData([](const char*, std::size_t, std::uint64_t) {});
  if (!scan.readable || scan.records != records || scan.digest != GetNumber(header, 24, 8)) {
    return LoadResult::kStale;
  }
  for (std::size_t k = 0; k < keys_.size(); ++k) keys_[k].Adopt(std::move(entries[k]));
  record_count_ = records;
  data_digest_ = scan.digest;
  changed_ = false;
  walk_key = 0;
  return LoadResult::kOk;
}

bool OpenIndex::Rebuild() {
  std::vector<std::vector<char>> entries(keys_.size());
  std::error_code error;
  const std::uint64_t size = std::filesystem::file_size(data_path_, error);
  if (!error && record_length_ > 0) {
    for (std::size_t k = 0; k < keys_.size(); ++k) {
      entries[k].reserve(size / record_length_ * keys_[k].stride());
    }
  }
  const DataScan scan = ScanData([&](const char* block, std::size_t records, std::uint64_t first) {
    for (std::size_t k = 0; k < keys_.size(); ++k) {
      const std::size_t width = keys_[k].stride();
      std::vector<char>& out = entries[k];
      std::size_t at = out.size();
      out.resize(at + records * width);
      for (std::size_t r = 0; r < records; ++r, at += width) {
        const char* record = block + r * record_length_;
        char* entry = out.data() + at;
        for (const auto& [offset, length] : extracts_[k]) {
          std::memcpy(entry, record + offset, static_cast<std::size_t>(length));
          entry += length;
        }
        KeyIndex::PutRecord(entry, static_cast<std::uint32_t>(first + r + 1));
      }
    }
  });
  // One sort per key, the keys side by side.
  std::vector<std::future<void>> sorts;
  for (std::size_t k = 1; k < keys_.size(); ++k) {
    sorts.push_back(std::async(std::launch::async,
                               [this, k, &entries] { keys_[k].Build(std::move(entries[k])); }));
  }
  if (!keys_.empty()) keys_[0].Build(std::move(entries[0]));
  for (std::future<void>& sort : sorts) sort.get();
  record_count_ = scan.records;
  data_digest_ = scan.digest;
  changed_ = true;
  walk_key = 0;
  return Save();
}

bool OpenIndex::Save() {
  if (!changed_) return true;
  if (!data_digest_) {
    // Inserts changed the data file: describe it as it is now. An index whose inserts were not
    // all written to the data file must not pass for current, so its digest is spoilt.
    const DataScan scan = ScanData([](const char*, std::size_t, std::uint64_t) {});
    data_digest_ = scan.records == record_count_ ? scan.digest : ~scan.digest;
  }
  const std::string description = Describe();
  std::vector<const std::vector<char>*> sorted;
  std::uint64_t digest = Digest(0, description.data(), description.size());
  for (KeyIndex& key : keys_) {
    sorted.push_back(&key.Merged());
    digest = Digest(digest, sorted.back()->data(), sorted.back()->size());
  }

  std::string header(kMagic, 8);
  PutNumber(header, record_length_, 4);
  PutNumber(header, 0, 4);
  PutNumber(header, record_count_, 8);
  PutNumber(header, *data_digest_, 8);
  PutNumber(header, 0, 8);
  PutNumber(header, digest, 8);

  std::ofstream out(index_path_, std::ios::binary | std::ios::trunc);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  out.write(description.data(), static_cast<std::streamsize>(description.size()));
  for (const std::vector<char>* entries : sorted) {
    out.write(entries->data(), static_cast<std::streamsize>(entries->size()));
  }
  out.close();
  if (!out) return false;
  changed_ = false;
  return true;
}

std::uint32_t OpenIndex::Insert(std::string_view key_text) {
  std::size_t at = 0;
  std::vector<std::string_view> values;
  for (const KeyIndex& key : keys_) {
    const std::size_t length = static_cast<std::size_t>(key.key_length());
    if (at + 1 + length > key_text.size() || key_text[at] != '\\') return 0;
    values.push_back(key_text.substr(at + 1, length));
    at += 1 + length;
  }
  if (at != key_text.size()) return 0;
  const auto record = static_cast<std::uint32_t>(++record_count_);
  data_digest_.reset();
  for (std::size_t k = 0; k < keys_.size(); ++k) keys_[k].Insert(values[k], record);
  changed_ = true;
  return record;
}

}  // namespace xfer
