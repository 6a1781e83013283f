#include "frame/uninstall.h"

#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "frame/settings.h"
#include "platform/paths.h"
#include "store/stop_program.h"

namespace xfer {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNoFolder =
    "Imposible Desinstalar Zovozuzadod Tabulon... o no existen o están dañados";
constexpr std::string_view kDeleteErrors = "Se Produjeron errores al borrar Tabulon Nivo";
constexpr int kFirstProgram = 1;
constexpr int kLastProgram = 26;

constexpr std::string_view kPackaged =
    "Los conversores a Tabulon se instalaron como paquete del sistema: quítelos con el gestor de "
    "paquetes (por ejemplo, \"sudo apt remove xfer-tabulon\").";

bool DeleteFile(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  return !ec;
}

// True when the package manager lists `program` among the files of the suite's package.
bool InstalledByPackage(const fs::path& program, const fs::path& package_lists) {
  std::ifstream list(package_lists / (std::string(kPackageName) + ".list"));
  if (!list) return false;
  std::error_code ec;
  const fs::path own = fs::weakly_canonical(program, ec);
  for (std::string line; std::getline(list, line);) {
    if (line.empty()) continue;
    if (fs::path(line) == program || (!ec && fs::weakly_canonical(line, ec) == own)) return true;
  }
  return false;
}

// The prefix of the folder install that `program` belongs to (PREFIX/bin/program with
// PREFIX/kManifest); empty when it belongs to none.
fs::path FolderInstallPrefix(const fs::path& program) {
  if (program.empty()) return {};
  const fs::path prefix = program.parent_path().parent_path();
  std::error_code ec;
  if (prefix.empty() || !fs::is_regular_file(prefix / kManifest, ec)) return {};
  return prefix;
}

// A manifest line as a path inside `prefix`; empty when it is absolute or climbs out.
fs::path InsidePrefix(const fs::path& prefix, const std::string& line) {
  const fs::path relative = fs::path(line).lexically_normal();
  if (line.empty() || relative.is_absolute() || relative.empty() || *relative.begin() == "..") {
    return {};
  }
  return prefix / relative;
}

// Removes `folder` and its parents up to (not including) `prefix` while they are empty.
void RemoveEmptyFolders(fs::path folder, const fs::path& prefix) {
  std::error_code ec;
  while (folder != prefix && folder.string().size() > prefix.string().size() &&
         fs::is_directory(folder, ec) && fs::is_empty(folder, ec)) {
    if (!fs::remove(folder, ec)) break;
    folder = folder.parent_path();
  }
}

// Deletes the files of the folder install at `prefix` and the folders they leave empty; returns
// false when one could not be deleted.
bool RemoveFolderInstall(const fs::path& prefix, const fs::path& own_program) {
  bool removed = true;
  std::vector<fs::path> files;
  {
    std::ifstream manifest(prefix / kManifest);
    for (std::string line; std::getline(manifest, line);) {
      if (const fs::path file = InsidePrefix(prefix, line); !file.empty()) files.push_back(file);
    }
  }
  files.push_back(prefix / kManifest);
  std::error_code ec;
  for (const fs::path& file : files) {
    if (fs::equivalent(file, own_program, ec)) continue;  // deleted last
    if (!fs::exists(fs::symlink_status(file, ec))) continue;
    if (fs::is_directory(fs::symlink_status(file, ec)) || !DeleteFile(file)) removed = false;
  }
  for (const fs::path& file : files) {
    if (!fs::equivalent(file, own_program, ec)) RemoveEmptyFolders(file.parent_path(), prefix);
  }
  return removed;
}

}  // namespace

bool IsSuiteProgram(std::string_view name, std::string_view suffix) {
  constexpr std::string_view kStem = "xfer";
  if (name.size() != kStem.size() + 2 + suffix.size()) return false;
  if (!SameName(name.substr(0, kStem.size()), kStem)) return false;
  if (!SameName(name.substr(kStem.size() + 2), suffix)) return false;
  const char tens = name[kStem.size()];
  const char units = name[kStem.size() + 1];
  if (tens < '0' || tens > '9' || units < '0' || units > '9') return false;
  const int number = (tens - '0') * 10 + (units - '0');
  return number >= kFirstProgram && number <= kLastProgram;
}

bool UninstallSuite(UserPort& port, const fs::path& own_program, std::string_view suffix,
                    const fs::path& package_lists) {
  if (!own_program.empty() && InstalledByPackage(own_program, package_lists)) {
    port.ShowMessage(kPackaged, "", Icon::kInformation, Buttons::kOk);
    return false;
  }
  const fs::path prefix = FolderInstallPrefix(own_program);
  const std::string folder = ReadSetting("Directory");
  if (folder.empty() && prefix.empty()) {
    port.ShowMessage(kNoFolder, "", Icon::kCritical, Buttons::kOk);
    return false;
  }
  try {
    DeleteSettingSection(kUninstallSection);
  } catch (const StopProgram&) {
    // The entry only lists the suite among installed programs; the files go all the same.
  }

  bool failed = false;
  if (!folder.empty()) {
    const fs::path program_folder = fs::path(folder);
    for (const std::string& name : ListFolder(program_folder)) {
      const fs::path file = program_folder / name;
      std::error_code ec;
      if (!IsSuiteProgram(name, suffix) || fs::is_directory(fs::symlink_status(file, ec))) {
        continue;
      }
      if (!DeleteFile(file)) failed = true;
    }
  }
  if (!prefix.empty() && !RemoveFolderInstall(prefix, own_program)) failed = true;
  if (!own_program.empty() && !DeleteFile(own_program)) failed = true;
  if (!prefix.empty()) RemoveEmptyFolders(own_program.parent_path(), prefix);
  if (failed) port.ShowMessage(kDeleteErrors, "", Icon::kWarning, Buttons::kOk);
  return true;
}

}  // namespace xfer
