#include "frame/dry_run.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "store/company.h"

namespace xfer {

namespace fs = std::filesystem;

namespace {

// A new folder of its own under the system's temporary folder.
fs::path MakeTemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "xfer-simulacion-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw fs::filesystem_error("no se puede crear la carpeta de la simulación",
                               fs::temp_directory_path(),
                               std::error_code(errno, std::generic_category()));
  }
  return pattern;
}

// A table, index or list file of some company: a five-character table name, a code and an
// extension other than a header's ".QXt" (in any case).
bool IsTableFile(const fs::path& file) {
  const std::string name = file.filename().string();
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name.size() > 7 && name[7] == '.' && IsCompanyFileName(name, name.substr(5, 2)) &&
         extension != ".qxt";
}

// Copies the regular files of `from` into `to`; with `tables_empty`, a company's table files are
// made empty under their names, so that the codes in use stay in use.
void CopyFiles(const fs::path& from, const fs::path& to, bool tables_empty) {
  fs::create_directory(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (tables_empty && IsTableFile(entry.path())) {
      std::ofstream(to / name, std::ios::binary);
    } else {
      fs::copy_file(entry.path(), to / name);
    }
  }
}

}  // namespace

DryRunFolders::DryRunFolders(const fs::path& data_folder, const fs::path& program_folder)
    : root_(MakeTemporaryFolder()), data_(root_ / "datos"), program_(root_ / "programa") {
  try {
    CopyFiles(data_folder, data_, true);
    CopyFiles(program_folder, program_, false);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    throw;
  }
}

DryRunFolders::~DryRunFolders() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

}  // namespace xfer
