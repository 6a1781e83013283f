// The chart pass of the converters whose chart levels come from the lengths of the account codes.
//
// The chart source is read twice. The first reading counts the length of every account code
// (ChartLevels); the company's header is then written with the level lengths, the subaccount
// length and today's month and year, even when the chart has no account. The second reading
// writes PLANC: Cuenta as the reader gives it, Titulo through DosToWindowsText (or as stored, for a
// package whose texts are Windows text already) and Nivel the level of the code's length. A record
// the reader does not take is left out and counted in the run's report; the records read are
// counted on the company's tally under `source_name`.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frame/source_pass.h"
#include "store/company_build.h"
#include "store/first_field_by_key.h"

namespace xfer {

// One account of the chart, as a reader finds it in a source record.
struct ChartAccount {
  std::string_view code;   // Cuenta, as it is written
  int length = 0;          // the code length the levels count (1 to 10)
  std::string_view title;  // as the source holds it
};

// The code page of the chart's titles: DOS code page 850, mapped to Windows-1252, or Windows text
// already, taken as it stands.
enum class ChartTitles { kDos, kAsStored };

// Fills `account` from `record`; false when the record holds no account (a code holding a byte
// 0 or not starting with a digit). `scratch` may hold a code the reader had to change; it lives
// as long as the pass.
using ChartReader =
    std::function<bool(std::string_view record, ChartAccount& account, std::string& scratch)>;

struct ChartPassResult {
  std::int64_t written = 0;
  // With `keep_titles`: each account's Titulo by PLANC's first key, for the look-ups of later
  // passes (what a search of PLANC's index would answer).
  std::optional<FirstFieldByKey> titles;
};

// Fills (empties first) PLANC of `company` from `pass` and writes the company's header.
ChartPassResult ConvertChartByLength(CompanyBuild& company, SourcePass& pass,
                                     const std::string& source_name, const ChartReader& reader,
                                     bool keep_titles = false,
                                     ChartTitles titles = ChartTitles::kDos);

}  // namespace xfer
