// The real descriptions of two converter windows, with a run of the test's own: one with file
// browsing and a short box (Tinfor), one with a folder chooser, a list, a hidden tick box and
// captioned status rows (ContaPlus).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "converters/registry.h"
#include "gui/converter_form.h"

namespace xfer::gui::testing {

inline Converter FileBrowsingForm(RunFunction run = {}) {
  Converter form = *FindConverter("xfer01");
  form.run = std::move(run);
  return form;
}

// The list shows the names of the entries of the chosen folder, "NO HAY EMPRESAS" when none.
inline Converter ListForm(RunFunction run = {}) {
  Converter form = *FindConverter("xfer04");
  form.list->fill = [](UserPort&, const FormValues& values) {
    std::vector<std::string> rows;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(values.Text("folder"), ec)) {
      rows.push_back(entry.path().filename().string());
    }
    if (rows.empty()) rows.push_back("NO HAY EMPRESAS");
    return rows;
  };
  form.run = std::move(run);
  return form;
}

}  // namespace xfer::gui::testing
