// Where the tables of one ContaPlus company are.
//
// A company's tables are CTA, SUBCTA and DIARIO followed by a suffix and ".DBF". Older folders
// keep them beside EMPRESA.DBF with the company code as suffix (CTA01.DBF); later ones keep them
// in a company subfolder EMPnn, with or without the suffix (EMP01\SUBCTA.DBF). The layout is
// found for each company on its own: nothing is carried over from another company.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace xfer::contaplus {

struct ContaPlusFiles {
  std::filesystem::path folder;  // the folder holding the company's tables
  std::string suffix;            // the company code, or empty
  bool subfolder = false;        // found in an EMPnn folder

  // folder / (table + suffix + ".DBF"), matched without regard to case.
  std::filesystem::path Table(std::string_view table) const;
};

// Looks for the tables of the company `contaplus_code` (Tabulon code `tabulon_code`) from the
// ContaPlus folder `source`:
//   1. CTA + code + ".DBF" in the folder: the flat layout;
//   2. else EMPnn\SUBCTA + code + ".DBF" below it, then EMPnn\SUBCTA.DBF (suffix empty);
//   3. else EMPnn\SUBCTA.DBF beside the folder (suffix empty);
// where nn is the ContaPlus code, then the Tabulon code when it differs ("00" is converted as
// "99"). With `subfolder_first` (the "Version 7 y posterior" box) the search starts in
// source\EMPnn, and falls back to the folder itself. Empty when no layout fits ("No se encuentran
// los datos").
std::optional<ContaPlusFiles> LocateContaPlusCompany(const std::filesystem::path& source,
                                                     std::string_view contaplus_code,
                                                     std::string_view tabulon_code,
                                                     bool subfolder_first);

}  // namespace xfer::contaplus
