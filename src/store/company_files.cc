/*
 * Removes a company's files from the data folder: header files whose stored record begins with the
 * code, and table files matched by name and extension. Paths are collected during the directory
 * walk and removed only after it.
 */
#include "store/company_files.h"

#include <string>
#include <vector>

#include "platform/paths.h"
#include "store/company.h"
#include "store/header_record.h"

namespace xfer {

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

fs::path FolderOrCurrent(const fs::path& folder) { return folder.empty() ? fs::path(".") : folder; }

bool IsTableFile(const fs::path& path, std::string_view code) {
  const std::string extension = Upper(path.extension().string());
  return (extension == ".QXD" || extension == ".QXC" || extension == ".QXG") &&
         IsCompanyFileName(path.filename().string(), code);
}

}  // namespace

void RemoveCompanyFiles(const StoreContext& context, std::string_view code,
                        std::error_code& error) {
  std::vector<fs::path> doomed;
  for (fs::directory_iterator it(FolderOrCurrent(context.data_folder), error), end;
       !error && it != end; it.increment(error)) {
    if (it->is_directory()) continue;
    const fs::path& path = it->path();
    const bool header =
        Upper(path.extension().string()) == ".QXT" && ReadHeaderFile(path).substr(0, 2) == code;
    if (header || IsTableFile(path, code)) doomed.push_back(path);
  }
  for (const fs::path& path : doomed) {
    // Stops at the first removal that fails, leaving the files after it.
    if (!error) fs::remove(path, error);
  }
}

}  // namespace xfer
