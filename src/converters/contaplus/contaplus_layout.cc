/*
 * Finds where a ContaPlus company's tables live. LocateContaPlusCompany builds the subfolder names
 * from the ContaPlus code and, when it differs, the Tabulon code, then tries each start folder in
 * turn (the subfolders first when asked, then the source), and SearchFrom returns the first layout
 * whose key table exists. For source "C:/cp", code "5" and Tabulon code "05", the subfolders are
 * EMP5 and EMP05.
 */
#include "converters/contaplus/contaplus_layout.h"

#include <vector>

#include "platform/paths.h"

namespace xfer::contaplus {

namespace fs = std::filesystem;

namespace {

// `folder` without a final separator, so that its parent is the folder above it.
fs::path WithoutFinalSeparator(fs::path folder) {
  // "C:/cp/" has no file name, so it becomes "C:/cp", whose parent is "C:/"; a root such as "C:/"
  // has no relative path and is left as it is.
  if (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();
  return folder;
}

std::optional<ContaPlusFiles> SearchFrom(const fs::path& start,
                                         const std::vector<std::string>& subfolders,
                                         const std::string& code) {
  const fs::path folder = WithoutFinalSeparator(start);
  ContaPlusFiles flat{folder, code, false};
  // Tables lying in the start folder itself are recognised by CTA with the code as suffix; the
  // layouts below it are recognised by SUBCTA.
  if (FileExists(flat.Table("CTA"))) return flat;
  // The suffix loop is outermost, so every subfolder is tried with the code suffix before any is
  // tried without one.
  for (const std::string& suffix : {code, std::string()}) {
    for (const std::string& name : subfolders) {
      ContaPlusFiles below{JoinPath(folder, name), suffix, true};
      if (FileExists(below.Table("SUBCTA"))) return below;
    }
  }
  for (const std::string& name : subfolders) {
    // Last, subfolders beside the start folder, with no suffix.
    ContaPlusFiles beside{JoinPath(folder.parent_path(), name), "", true};
    if (FileExists(beside.Table("SUBCTA"))) return beside;
  }
  return std::nullopt;
}

}  // namespace

// Table "CTA" with suffix "5" names CTA5.DBF in `folder`.
fs::path ContaPlusFiles::Table(std::string_view table) const {
  return JoinPath(folder, std::string(table) + suffix + ".DBF");
}

std::optional<ContaPlusFiles> LocateContaPlusCompany(const fs::path& source,
                                                     std::string_view contaplus_code,
                                                     std::string_view tabulon_code,
                                                     bool subfolder_first) {
  std::vector<std::string> subfolders{"EMP" + std::string(contaplus_code)};
  if (tabulon_code != contaplus_code) subfolders.push_back("EMP" + std::string(tabulon_code));

  std::vector<fs::path> starts;
  if (subfolder_first) {
    for (const std::string& name : subfolders) starts.push_back(JoinPath(source, name));
  }
  starts.push_back(source);
  for (const fs::path& start : starts) {
    if (auto files = SearchFrom(start, subfolders, std::string(contaplus_code))) return files;
  }
  return std::nullopt;
}

}  // namespace xfer::contaplus
