// The phases of one NCS Director company: the chart, the journal split over the fiscal years N
// and N+1, and the VAT register rebuilt from the journal's invoices. Each writes into company N
// and, when the journal holds lines of the second year, company N+1, in one pass by the block
// transfer.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "store/company_build.h"

namespace xfer::ncs {

// The source files of one company: folder / ("AHDC1." + extension) ...
struct NcsFiles {
  std::filesystem::path folder;
  std::string extension;  // three characters

  std::filesystem::path File(std::string_view stem) const;  // stem "AHDC5"
  std::string Name(std::string_view stem) const;            // "AHDC5.ABC"
};

// The two fiscal years: company N of `first_year` and, when the journal has second-year lines,
// company N+1 of the year after.
struct NcsYears {
  CompanyBuild& first;
  CompanyBuild* second = nullptr;
  std::string first_year;   // two digits
  std::string second_year;  // two digits
};

// True when some journal line that would be converted belongs to the second year.
bool HasSecondYearLines(const NcsFiles& files);

// PLANC of both companies from "AHDC1.": accounts whose code starts with a digit and is not 0,
// all of level "0". Returns the titles by account, for the VAT register's names.
std::map<std::string, std::string> DoPlanContable(NcsYears& years, const NcsFiles& files);

// EXTRA of both companies from "AHDC5." and the standard texts of "AHDC6.".
void DoDiario(NcsYears& years, const NcsFiles& files);

// IVA01 of both companies from the invoices of "AHDC5.".
void DoRegistroIva(NcsYears& years, const NcsFiles& files,
                   const std::map<std::string, std::string>& titles);

}  // namespace xfer::ncs
