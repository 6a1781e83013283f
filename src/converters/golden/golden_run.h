// The run of the Golden++ converter: one Golden company and year into one Tabulon company.
#pragma once

#include <filesystem>
#include <string>

#include "converters/golden/golden_records.h"
#include "frame/converter.h"
#include "store/store_context.h"

namespace xfer::golden {

struct GoldenRequest {
  std::filesystem::path master;      // accounts (cuen)
  std::filesystem::path movements;   // journal (movi)
  std::filesystem::path vat;         // VAT book (ivas)
  std::filesystem::path extra_data;  // additional account data (auxi)
  std::string code;                  // Tabulon company code; empty: the first free one
  std::string name;                  // company name, and the name of its header file
  std::string year;                  // two digits
  VatLayout layout = VatLayout::kFormat1;
};

// The section of the settings where the four paths are kept, and their value names by box.
inline constexpr std::string_view kPathSection = "Zovozuzadod";

// Confirms the overwrite of the company, keeps the four paths in the settings, then fills PLANC,
// EXTRA, IVA01 and DATOS and finishes the company (indexes, balances). Refuses, before anything is
// written, a year that is not two digits, a code that is not "01" to "99", and a Golden file whose
// header cannot be read; stops (StopProgram) when neither the master nor the movements file
// exists.
RunOutcome ConvertGolden(StoreContext& context, const GoldenRequest& request);

}  // namespace xfer::golden
