// The companies of an Abacor data folder: one per header file "TOTAL" + code, a name of exactly
// seven characters without extension, whose first 25 bytes are the code and the name.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace xfer::abacor1 {

struct AbacorCompany {
  std::string code;    // the last two characters of the header file's name
  std::string header;  // the header file's first 25 bytes (Windows-1252)
  std::filesystem::path file;
  // The company list's row: code, a blank and the 25 bytes, control characters made blanks.
  std::string row() const;
};

// The companies of `folder`, in the order of their rows; none when it cannot be read.
std::vector<AbacorCompany> ListCompanies(const std::filesystem::path& folder);

}  // namespace xfer::abacor1
