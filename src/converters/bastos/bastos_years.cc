/*
 * Scans the journal once to learn which calendar years it holds, then turns those years into
 * dialog rows with proposed codes. The rows are produced in the map's increasing year order;
 * ConvertBastos relies on that order to pair row k with the k-th year.
 */
#include "converters/bastos/bastos_years.h"

#include <algorithm>
#include <string>

#include "converters/bastos/bastos_records.h"
#include "store/codecs.h"
#include "store/company.h"

namespace xfer::bastos {

JournalYears CountJournalYears(FilePass& journal) {
  JournalYears years;
  if (!journal.Begin("Analizando Diario (" + std::to_string(journal.total()) + " Regs.)")) {
    return years;
  }
  std::uint64_t last_number = 0;
  int last_year = 0;
  journal.Run({[&](std::string_view record) {
    const std::uint64_t number = BastosNumber(journal::kDate.Of(record));
    // The date is decoded again only when the day number changes, or while the last one was
    // undated.
    if (number != last_number || last_year == 0) {
      last_number = number;
      last_year = BastosDay(number).year;
    }
    if (last_year == 0) {
      ++years.undated;
    } else {
      ++years.lines[last_year];
    }
  }});
  return years;
}

// Only the last two digits are kept: 1995 gives "95", and 2000 gives "00".
std::string YearDigits(int year) { return ZeroPadded(year % 100, 2); }

std::vector<PromptRow> CompanyRows(const JournalYears& years,
                                   const std::filesystem::path& data_folder) {
  // Seeded with every year's own digits, so a substitute code never takes digits that a later row
  // will propose for itself.
  std::vector<std::string> proposed;   // the codes proposed so far, and the years' own digits
  std::map<std::string, int> sharing;  // years by their two digits
  for (const auto& [year, lines] : years.lines) {
    ++sharing[YearDigits(year)];
    if (YearDigits(year) != "00") proposed.push_back(YearDigits(year));
  }
  std::vector<PromptRow> rows;
  std::vector<std::string> taken;
  for (const auto& [year, lines] : years.lines) {
    const std::string digits = YearDigits(year);
    std::string code = digits;
    // For example, with years 1999 and 2099, the second "99" is already taken and gets a free
    // code. Because sharing["99"] is 2, both rows are keyed "1999" and "2099".
    if (code == "00" || std::find(taken.begin(), taken.end(), code) != taken.end()) {
      code = FirstFreeCode(data_folder, proposed);
      proposed.push_back(code);
    }
    taken.push_back(code);
    rows.push_back({.key = sharing[digits] > 1 ? std::to_string(year) : digits,
                    .caption = "Empresa Bastos - Año " + std::to_string(year),
                    .value = code,
                    .max_length = 2,
                    .name = "Empresa Bastos '" + digits,
                    .digits_only = true});
  }
  return rows;
}

}  // namespace xfer::bastos
