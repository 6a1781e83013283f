/*
 * Recognizes CCS text exports by their title. It reads the first 4096 bytes of each candidate file
 * and keeps the text before the first "^" when that text contains "Datos Empresa". Each such file
 * is reported by its file name and trimmed title. A path that is a regular file is probed alone;
 * otherwise every name that FileNamesLike gives for the folder with an empty pattern is tried.
 */
#include "converters/ccs/ccs_probe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/text_trim.h"

namespace xfer::ccs {

namespace {

constexpr std::size_t kTitleBytes = 4096;

// The title of the export `file`, or empty when its first bytes are no export's.
std::string ExportTitle(const std::filesystem::path& file) {
  const std::string head = ReadHead(file, kTitleBytes);
  const std::size_t caret = head.find('^');
  if (caret == std::string::npos) return {};
  const std::string title = head.substr(0, caret);
  if (title.find("Datos Empresa") == std::string::npos) return {};
  return std::string(TrimBlanks(title));
}

}  // namespace

Probe ProbeCcs(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    files.push_back(path);
  } else {
    for (const std::string& name : FileNamesLike(path, "")) files.push_back(JoinPath(path, name));
  }
  Probe probe;
  for (const std::filesystem::path& file : files) {
    const std::string title = ExportTitle(file);
    if (title.empty()) continue;
    // The first export found sets the strong certainty and its path as the --source argument.
    // Later exports only add reasons, so the suggested source is the first match in listing order.
    if (probe.certainty == Certainty::kNone) {
      probe = {Certainty::kStrong, {}, {"--source", file.string()}};
    }
    probe.reasons.push_back(file.filename().string() + ": " + title);
  }
  return probe;
}

}  // namespace xfer::ccs
