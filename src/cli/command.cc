/*
 * Resolves the folders a command-line run reads and writes. The data folder comes from --data,
 * else the setting "Datos_dir". The program folder comes from --program, else the setting
 * "Directory", else the bundled definitions. Each folder must exist, or a UsageError names where
 * the value came from. NewStoreContext puts both folders into a new store context on the run's
 * port, and ParseCodeOption splits the KEY=VALUE texts of --code and --name.
 */
#include "cli/command.h"

#include <system_error>

#include "cli/terminal_port.h"
#include "frame/bundled_definitions.h"
#include "frame/settings.h"

namespace xfer {

namespace fs = std::filesystem;

namespace {

// A filesystem error, such as a missing or unreadable path, gives false instead of throwing, so
// callers report it as a usage error.
bool IsFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

}  // namespace

std::pair<std::string, std::string> ParseCodeOption(const std::string& text,
                                                    std::string_view option,
                                                    std::string_view form) {
  // Only the first "=" splits: "2019=A=B" gives key "2019" and value "A=B". A leading "=" means an
  // empty key and is refused, while an empty value after "=" is accepted.
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw UsageError(std::string(option) + " takes " + std::string(form) + ", not \"" + text +
                     "\"");
  }
  return {text.substr(0, equals), text.substr(equals + 1)};
}

fs::path CommandRun::DataFolder() const {
  std::string folder = options_.data;
  // The setting is read only when --data is empty, so the option wins over the setting.
  if (folder.empty()) folder = ReadSetting("Datos_dir");
  if (folder.empty()) {
    throw UsageError("no Tabulon data folder: give --data DIR, or set \"Datos_dir\" in " +
                     SettingsFile().string());
  }
  if (!IsFolder(folder)) {
    throw UsageError("the Tabulon data folder " + folder + " does not exist (" +
                     (options_.data.empty() ? "setting \"Datos_dir\"" : "--data") + ")");
  }
  return folder;
}

fs::path CommandRun::ProgramFolder() const {
  std::string folder = options_.program;
  // origin follows whichever source gave the folder, so the error message points at the option,
  // setting or bundled folder to change.
  std::string origin = "--program";
  if (folder.empty()) {
    folder = ReadSetting("Directory");
    origin = "setting \"Directory\"";
  }
  if (folder.empty()) {
    folder = BundledDefinitionsFolder().string();
    if (folder.empty()) {
      throw UsageError("no Tabulon program folder: give --program DIR, or set \"Directory\" in " +
                       SettingsFile().string() + " (no bundled definitions beside this program)");
    }
    origin = "the bundled definitions; give --program DIR or set \"Directory\"";
  }
  if (!IsFolder(folder)) {
    throw UsageError("the Tabulon program folder " + folder + " does not exist (" + origin + ")");
  }
  return folder;
}

// Both lookups may throw UsageError before the context is returned, the data folder first, so its
// error is reported before any program-folder error.
std::unique_ptr<StoreContext> CommandRun::NewStoreContext(ProgramProfile profile) {
  auto store = std::make_unique<StoreContext>(port_, std::move(profile));
  store->data_folder = DataFolder();
  store->program_folder = ProgramFolder();
  return store;
}

}  // namespace xfer
