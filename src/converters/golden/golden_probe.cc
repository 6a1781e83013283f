/*
 * Decides whether a folder is a Golden++ source by pairing each "cuen_" file with a "movi_" file
 * of the same ending, then reading the record length each header states. A pair stating 50 and 64
 * bytes is strong, any other pair weak. The strongest pair gives the --master argument.
 */
#include "converters/golden/golden_probe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace xfer::golden {

namespace {

// The record length the header block of a Golden++ file states, 0 when it cannot be read.
std::uint32_t StatedLength(const std::filesystem::path& file) {
  const std::string head = ReadHead(file, 28);
  // A short header, or block-size byte 9 equal to zero, reads as 0, which never matches 50 or 64.
  if (head.size() < 28 || head[9] == 0) return 0;
  std::uint32_t length = 0;
  // Reads little-endian from byte 27 down to byte 24: bytes 50, 0, 0, 0 give 50.
  for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<unsigned char>(head[24 + i]);
  return length;
}

}  // namespace

Probe ProbeGolden(const std::filesystem::path& path) {
  const std::filesystem::path folder = ProbeFolder(path);
  Probe probe;
  for (const std::string& name : FileNamesLike(folder, "cuen_")) {
    // For example, "cuen_21.710" gives "21.710" and pairs with "movi_21.710".
    const std::string ending = name.substr(5);
    const auto movements = FindFileNamed(folder, "movi_" + ending);
    if (!movements) continue;
    const std::filesystem::path master = JoinPath(folder, name);
    const bool stated = StatedLength(master) == 50 && StatedLength(*movements) == 64;
    const Certainty certainty = stated ? Certainty::kStrong : Certainty::kWeak;
    // A stronger pair replaces the arguments and earlier reasons; later pairs of equal certainty
    // only add reasons.
    if (certainty > probe.certainty) probe = {certainty, {}, {"--master", master.string()}};
    if (certainty == probe.certainty) {
      probe.reasons.push_back(name + " y movi_" + ending +
                              (stated ? ": registros de 50 y 64 bytes" : ""));
    }
  }
  return probe;
}

}  // namespace xfer::golden
