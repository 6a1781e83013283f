// The phases of one Extra Software DOS company, each filling one table of a CompanyBuild by the
// block transfer: the chart (two passes: code lengths, then records), the journal, the VAT
// register and the fixed assets.
#pragma once

#include <filesystem>
#include <string>

#include "store/company_build.h"

namespace xfer::extra_dos {

// The source files of one company: `folder` holding "maest" nn ".ext" and the others.
struct ExtraDosFiles {
  std::filesystem::path folder;
  std::string number;  // nn, two digits

  // folder / (stem + nn + ".ext"), matched without regard to case.
  std::filesystem::path File(std::string_view stem) const;
};

// PLANC from "maest": accounts whose code starts with a digit and is not 0, with their level; the
// header's level structure and account length from the lengths of those codes.
void DoPlanContable(CompanyBuild& company, const ExtraDosFiles& files);

// EXTRA from "movim": lines with a non-zero amount; the header's account length from the lengths
// of the journal's accounts, joined in increasing order ("68"), at most four characters.
void DoDiario(CompanyBuild& company, const ExtraDosFiles& files);

// IVA01 from "REIVA", each record's account and entry number taken from the "movim" record it
// names.
void DoRegistroIva(CompanyBuild& company, const ExtraDosFiles& files);

// inmov from "AMORT": every non-empty asset record.
void DoAmort(CompanyBuild& company, const ExtraDosFiles& files);

}  // namespace xfer::extra_dos
