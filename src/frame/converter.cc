/*
 * Implements the keyed box texts of FormValues and FolderOf, the folder taken by default from a
 * browsed file.
 */
#include "frame/converter.h"

namespace xfer {

std::string FormValues::Text(std::string_view key) const {
  // The map's transparent comparator lets a string_view key be looked up without building a
  // string.
  const auto it = texts_.find(key);
  return it == texts_.end() ? std::string() : it->second;
}

void FormValues::Set(std::string_view key, std::string text) {
  texts_.insert_or_assign(std::string(key), std::move(text));
}

std::string FolderOf(std::string_view file) {
  const std::filesystem::path path(std::string{file});
  if (!path.has_parent_path()) return {};
  std::string folder = path.parent_path().string();
  // The separator is added only when it is missing, so a root parent such as "/" is not doubled.
  if (folder.back() != std::filesystem::path::preferred_separator) {
    folder += static_cast<char>(std::filesystem::path::preferred_separator);
  }
  return folder;
}

}  // namespace xfer
