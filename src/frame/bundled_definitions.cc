/*
 * Locates Tabulon's definitions by walking up from the running program's own path, read through
 * /proc/self/exe on Linux. The "Directory" setting takes precedence when choosing the default
 * folder.
 */
#include "frame/bundled_definitions.h"

#include <string>
#include <system_error>

#include "frame/settings.h"

namespace xfer {

namespace fs = std::filesystem;

fs::path BundledDefinitionsFolder() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  for (fs::path folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    const fs::path bundled = folder / "share" / "xfer" / "tabulon";
    if (fs::is_directory(bundled, ec)) return bundled;
    // The root is its own parent, so the walk stops there.
    if (folder == folder.root_path()) break;
  }
  return {};
}

fs::path DefaultProgramFolder() {
  const std::string folder = ReadSetting("Directory");
  if (!folder.empty()) return folder;
  return BundledDefinitionsFolder();
}

}  // namespace xfer
