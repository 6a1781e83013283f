// The company list of a source folder whose companies are told apart by their file names
// ("empre01.ext", "AHDC5.ABC"): the window's list box and the command line's --company both read
// it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace xfer {

inline constexpr std::string_view kNoCompanies = "NO HAY EMPRESAS";
inline constexpr std::string_view kFolderNotValid = "DIRECTORIO NO VALIDO";

struct CompanyFileListing {
  std::vector<std::string> names;  // file names, in text order
  std::string message;             // kNoCompanies, kFolderNotValid, or empty when names are found
};

// The regular files of `folder` whose names start with `prefix`, matched without regard to case
// (the listing of "prefix*.*").
CompanyFileListing FilesStartingWith(const std::filesystem::path& folder, std::string_view prefix);

// The message shown when a company code box holds "00", which becomes "99".
inline constexpr std::string_view kCode00Message =
    "Tabulon no admite el numero de empresa 00, por lo tanto el traspaso se hará al numero 99";

// The code a company code box asks for: "00" made "99" (Tabulon has no company 00: the run shows
// kCode00Message), one digit given a leading zero ("5" is "05"); empty when `text` is not one or
// two digits.
std::string TabulonCompanyCode(std::string_view text);

}  // namespace xfer
