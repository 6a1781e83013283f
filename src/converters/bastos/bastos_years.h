// The calendar years of a Bastos journal, and the rows of the company dialog that make one Tabulon
// company of each.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "frame/file_pass.h"
#include "store/user_port.h"

namespace xfer::bastos {

struct JournalYears {
  std::map<int, std::int64_t> lines;  // lines by calendar year, in increasing order
  std::int64_t undated = 0;           // lines without a convertible date (BastosDay)
};

// Counts the journal's lines by the year of their date, showing "Analizando Diario (N Regs.)".
JournalYears CountJournalYears(FilePass& journal);

// The two digits of `year` that key its row and open its proposed name ("95" for 1995, "03" for
// 2003).
std::string YearDigits(int year);

// The rows of the company dialog, one per year of `years` in increasing order: key the year's two
// digits (all four when two years of the journal share them), caption "Empresa Bastos - Año " and
// the four digits, proposed code the two digits, proposed name "Empresa Bastos '" and the two
// digits; at most two characters, digits only. A year whose two digits are no company code ("00")
// or are proposed for an earlier row is proposed the first code that no company of `data_folder`
// uses and no other row proposes.
std::vector<PromptRow> CompanyRows(const JournalYears& years,
                                   const std::filesystem::path& data_folder);

}  // namespace xfer::bastos
