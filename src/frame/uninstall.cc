#include "frame/uninstall.h"

#include <system_error>
#include <vector>

#include "platform/paths.h"
#include "frame/settings.h"
#include "store/stop_program.h"

namespace xfer {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNoFolder =
    "Imposible Desinstalar Zovozuzadod Tabulon... o no existen o están dañados";
constexpr std::string_view kDeleteErrors = "Se Produjeron errores al borrar Tabulon Nivo";
constexpr int kFirstProgram = 1;
constexpr int kLastProgram = 26;

bool DeleteFile(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  return !ec;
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

bool UninstallSuite(UserPort& port, const fs::path& own_program, std::string_view suffix) {
  const std::string folder = ReadSetting("Directory");
  if (folder.empty()) {
    port.ShowMessage(kNoFolder, "", Icon::kCritical, Buttons::kOk);
    return false;
  }
  try {
    DeleteSettingSection(kUninstallSection);
  } catch (const StopProgram&) {
    // The entry only lists the suite among installed programs; the files go all the same.
  }

  bool failed = false;
  const fs::path program_folder = fs::path(folder);
  for (const std::string& name : ListFolder(program_folder)) {
    const fs::path file = program_folder / name;
    std::error_code ec;
    if (!IsSuiteProgram(name, suffix) || fs::is_directory(fs::symlink_status(file, ec))) continue;
    if (!DeleteFile(file)) failed = true;
  }
  if (!own_program.empty() && !DeleteFile(own_program)) failed = true;
  if (failed) port.ShowMessage(kDeleteErrors, "", Icon::kWarning, Buttons::kOk);
  return true;
}

}  // namespace xfer
