/*
 * Lists a folder's company files by name prefix and turns a company code box's text into a Tabulon
 * company code.
 */
#include "frame/source_companies.h"

#include <algorithm>
#include <system_error>

#include "platform/paths.h"

namespace xfer {

CompanyFileListing FilesStartingWith(const std::filesystem::path& folder, std::string_view prefix) {
  CompanyFileListing listing;
  std::error_code error;
  // A path that is not a folder, or cannot be examined, yields no names and only kFolderNotValid.
  if (!std::filesystem::is_directory(ResolvePath(folder), error)) {
    listing.message = kFolderNotValid;
    return listing;
  }
  for (std::string& name : ListFolder(ResolvePath(folder))) {
    // Only the first prefix.size() characters are compared without regard to case, and subfolders
    // are dropped: prefix "empre" takes "EMPRE01.DBF".
    if (name.size() >= prefix.size() &&
        SameName(std::string_view(name).substr(0, prefix.size()), prefix) &&
        std::filesystem::is_regular_file(ResolvePath(folder) / name, error)) {
      listing.names.push_back(std::move(name));
    }
  }
  // Byte order, so "empre10" comes before "empre2" and capitals before small letters.
  std::sort(listing.names.begin(), listing.names.end());
  if (listing.names.empty()) listing.message = kNoCompanies;
  return listing;
}

std::string TabulonCompanyCode(std::string_view text) {
  const bool digits =
      !text.empty() && text.size() <= 2 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) return "";
  // "5" becomes "05" and "0" becomes "00", which then becomes "99".
  const std::string code = text.size() == 1 ? "0" + std::string(text) : std::string(text);
  return code == "00" ? "99" : code;
}

}  // namespace xfer
