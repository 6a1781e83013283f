// The standard concepts of a Bastos company, from the file "CONCEPTO" beside its journal, and the
// concept list that Tabulon keeps of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/run_report.h"

namespace xfer::bastos {

// A concept number is one byte: at most 255 concepts, numbered from 1.
inline constexpr int kMaxConcepts = 255;

class ConceptTable {
 public:
  // The concepts of `file` (the whole 20-byte records, at most kMaxConcepts), each through
  // DosToWindowsText without blanks at either end. A missing file gives none.
  explicit ConceptTable(const std::filesystem::path& file);

  // The text of concept `number`; empty for 0 and for a number the file does not hold.
  std::string_view Text(int number) const {
    return number >= 1 && number <= count() ? std::string_view(texts_[number - 1])
                                            : std::string_view();
  }
  int count() const { return static_cast<int>(texts_.size()); }

 private:
  std::vector<std::string> texts_;
};

// Writes the concept list "concepto.QXg" into `folder` (the Tabulon program folder): record k,
// 26 characters from byte (k - 1) * 26, is concept k, blank-padded. The file is emptied first, so
// nothing of an earlier, longer list is left behind. A file that cannot be written is a warning
// in `report`.
void WriteConceptList(const std::filesystem::path& folder, const ConceptTable& concepts,
                      RunReport& report);

}  // namespace xfer::bastos
