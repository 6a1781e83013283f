// The companies of an Extra Software DOS folder: one "empre" file each.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace xfer::extra_dos {

struct ExtraDosCompany {
  std::string entry;   // the first 40 bytes of its company file, as Windows text: the list row
  std::string number;  // the numeric value of the entry's first two characters, two digits
  std::string name;    // the entry from its third character, trimmed
  std::string year;    // bytes 692-693 of the company file, trimmed (empty when it is shorter)
};

struct ExtraDosCompanyList {
  std::vector<ExtraDosCompany> companies;  // in the order of their entries
  std::string message;  // "NO HAY EMPRESAS" or "DIRECTORIO NO VALIDO" when there is none
};

// The companies of the files "empre*.*" of `folder` (ListEmpresas).
ExtraDosCompanyList ListEmpresas(const std::filesystem::path& folder);

}  // namespace xfer::extra_dos
