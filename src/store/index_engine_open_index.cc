/*
 * Ties one table's index file to its data file. Load checks the header, the key table, the body
 * digest and the data file digest, then attaches each key's stored region for searching; Rebuild
 * builds the file afresh. Insert keeps new keys in each KeyIndex's in-memory set and forces a
 * Rewrite once they pass kAddedBytes. Save rewrites the file when inserts changed it, through a
 * ".new" file that is renamed over the old one.
 */
#include "store/index_engine_open_index.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include "store/index_engine_format.h"

namespace xfer {

namespace {

// Inserted entries kept in memory before they are written into the index file.
constexpr std::uint64_t kAddedBytes = std::uint64_t{4} << 20;

// Writes only the low 4 bytes of `value`, least significant first.
void PutNumber(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Load and Save need only the data file's record count and digest, so its blocks are ignored.
void NoBlocks(const char*, std::size_t, std::uint64_t) {}

}  // namespace

OpenIndex::OpenIndex(std::filesystem::path index_path, std::filesystem::path data_path,
                     const TableSlot& slot)
    : index_path_(std::move(index_path)),
      data_path_(std::move(data_path)),
      record_length_(static_cast<std::uint32_t>(slot.record_length)),
      parts_(slot.keys),
      layouts_(KeyLayouts(slot)) {
  // One KeyIndex per key layout, built with that layout's key length.
  for (const KeyLayout& layout : layouts_) keys_.emplace_back(static_cast<int>(layout.key_length));
}

// The key table is the key count, then for each key its part count and each part's position, first
// and length, all as 4-byte numbers. It is written after the header, and on Load it tells whether
// the file was built for these keys.
std::string OpenIndex::Describe() const {
  std::string table;
  PutNumber(table, keys_.size());
  for (const std::vector<KeyPart>& key : parts_) {
    PutNumber(table, key.size());
    for (const KeyPart& part : key) {
      PutNumber(table, static_cast<std::uint64_t>(part.position));
      PutNumber(table, static_cast<std::uint64_t>(part.first));
      PutNumber(table, static_cast<std::uint64_t>(part.length));
    }
  }
  return table;
}

bool OpenIndex::Attach(std::uint64_t records) {
  if (!reader_.Open(index_path_)) return false;
  // The header comes first, then the key table, then each key's region of records * stride bytes
  // in key order. For example, with a 20-byte table, 100 records and strides 12 and 8, key 1
  // starts at byte 68 and key 2 at byte 1268.
  std::uint64_t offset = kIndexHeaderSize + Describe().size();
  for (KeyIndex& key : keys_) {
    key.SetStored(&reader_, offset, records);
    offset += records * key.stride();
  }
  record_count_ = records;
  // SetStored forgets each key's inserted entries, so their byte count starts again at zero.
  added_bytes_ = 0;
  return true;
}

IndexStatus OpenIndex::Load() {
  std::ifstream in(index_path_, std::ios::binary | std::ios::ate);
  if (!in) return IndexStatus::kMissing;
  const auto size = static_cast<std::uint64_t>(in.tellg());
  // An empty file counts as missing, not damaged.
  if (size == 0) return IndexStatus::kMissing;
  in.seekg(0);
  const auto read = [&in](char* to, std::uint64_t count) {
    return static_cast<bool>(in.read(to, static_cast<std::streamsize>(count)));
  };
  std::string bytes(kIndexHeaderSize, '\0');
  if (size < kIndexHeaderSize || !read(bytes.data(), kIndexHeaderSize)) {
    return IndexStatus::kDamaged;
  }
  const std::optional<IndexHeader> header = IndexHeader::Decode(bytes);
  if (!header) return IndexStatus::kDamaged;
  const std::uint64_t body_size = size - kIndexHeaderSize;
  const std::string description = Describe();
  // Reads no more than the body holds, so a body shorter than the key table compares unequal and
  // is reported stale.
  std::string stored(std::min<std::uint64_t>(description.size(), body_size), '\0');
  if (!read(stored.data(), stored.size())) return IndexStatus::kDamaged;
  if (header->record_length != record_length_ || stored != description) {
    return IndexStatus::kStale;  // made for other keys or another record length
  }
  std::uint64_t entry_bytes = 0;
  for (const KeyIndex& key : keys_) entry_bytes += key.stride();
  // The record count is bounded by the body size before it is multiplied, and the body must be
  // exactly the key table plus every key's entries.
  if (header->records > body_size ||
      description.size() + header->records * entry_bytes != body_size) {
    return IndexStatus::kDamaged;
  }

  StreamDigest table_digest;
  table_digest.Update(description.data(), description.size());
  std::vector<std::uint64_t> digests;
  std::vector<char> block(kIndexScanBytes);
  for (const KeyIndex& key : keys_) {
    StreamDigest digest;
    // The regions follow the key table in key order, so each key's bytes are read straight on, in
    // blocks of at most kIndexScanBytes.
    for (std::uint64_t left = header->records * key.stride(); left > 0;) {
      const auto bytes = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
      if (!read(block.data(), bytes)) return IndexStatus::kDamaged;
      digest.Update(block.data(), bytes);
      left -= bytes;
    }
    digests.push_back(digest.Finish());
  }
  if (BodyDigest(table_digest.Finish(), digests) != header->body_digest) {
    return IndexStatus::kDamaged;
  }

  // Scans the whole data file, with no limit, only for its record count and digest.
  const DataScan scan =
      ScanDataFile(data_path_, record_length_, std::numeric_limits<std::uint64_t>::max(), NoBlocks);
  // A data file that cannot be read, or that changed since the index was written, makes the index
  // stale rather than damaged.
  if (!scan.readable || scan.records != header->records || scan.digest != header->data_digest) {
    return IndexStatus::kStale;
  }
  if (!Attach(header->records)) return IndexStatus::kMissing;
  walk_key = 0;
  data_digest_ = scan.digest;
  changed_ = false;
  return IndexStatus::kOk;
}

bool OpenIndex::Rebuild() {
  // Releases the file before BuildIndexFile writes over it.
  reader_.Close();
  const WrittenIndex written =
      BuildIndexFile(index_path_, data_path_, record_length_, Describe(), layouts_);
  if (!written.written || !Attach(written.records)) return false;
  walk_key = 0;
  data_digest_ = written.data_digest;
  changed_ = false;
  return true;
}

bool OpenIndex::Rewrite(std::uint64_t data_digest) {
  // The new file is written beside the index and then renamed over it, so a failed write leaves
  // the old file in place.
  const std::filesystem::path fresh(index_path_.native() + ".new");
  const WrittenIndex written = RewriteIndexFile(fresh, index_path_, record_length_, Describe(),
                                                keys_, record_count_, data_digest);
  reader_.Close();
  std::error_code error;
  if (written.written) std::filesystem::rename(fresh, index_path_, error);
  if (!written.written || error) {
    std::filesystem::remove(fresh, error);
    // The file as it was still holds the stored entries; the inserted ones stay in memory.
    reader_.Open(index_path_);
    return false;
  }
  // record_count_ now includes the inserted records, which are in the new file, so every key is
  // attached with that many stored entries.
  return Attach(record_count_);
}

bool OpenIndex::Save() {
  if (!changed_) return true;
  if (!data_digest_) {
    // Inserts changed the data file: describe it as it is now. An index whose inserts were not
    // all written to the data file must not pass for current, so its digest is spoilt.
    const DataScan scan = ScanDataFile(data_path_, record_length_,
                                       std::numeric_limits<std::uint64_t>::max(), NoBlocks);
    // For example, if record_count_ is 1000 but the data file holds 999 whole records, the
    // complement of the scanned digest is stored, so the next Load finds it unequal and reports
    // stale.
    data_digest_ = scan.records == record_count_ ? scan.digest : ~scan.digest;
  }
  if (!Rewrite(*data_digest_)) return false;
  changed_ = false;
  return true;
}

std::uint32_t OpenIndex::Insert(std::string_view key_text) {
  // With key lengths 2 and 3, the text "\ab\xyz" gives "ab" and "xyz", and `at` ends at 7, the
  // text's length.
  std::size_t at = 0;
  std::vector<std::string_view> values;
  for (const KeyIndex& key : keys_) {
    const std::size_t length = static_cast<std::size_t>(key.key_length());
    if (at + 1 + length > key_text.size() || key_text[at] != '\\') return 0;
    values.push_back(key_text.substr(at + 1, length));
    at += 1 + length;
  }
  // Bytes left after the last key reject the text.
  if (at != key_text.size()) return 0;
  if (added_bytes_ >= kAddedBytes) {
    // Too many inserts to keep in memory: write them into the file now. Its data digest stays
    // spoilt until SaveIndexes describes the data file.
    if (!Rewrite(~std::uint64_t{0})) return 0;
  }
  // Record numbers follow the last one from 1 upwards, which leaves 0 to mark a rejected text; the
  // count is cut to 32 bits.
  const auto record = static_cast<std::uint32_t>(++record_count_);
  // Once the data file has changed, Save must scan it again.
  data_digest_.reset();
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    keys_[k].Insert(values[k], record);
    added_bytes_ += keys_[k].stride();
  }
  changed_ = true;
  return record;
}

}  // namespace xfer
