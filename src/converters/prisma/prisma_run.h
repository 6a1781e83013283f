// The conversion of one PRISMA G/3 company into one Tabulon company: PLANC from the master file
// (levels by code length), EXTRA from the journal history, EFECT from the bills portfolio and
// IVA01 from the VAT book, the names of the bills' accounts taken from the chart.
#pragma once

#include <string>

#include "frame/converter.h"

namespace xfer::prisma {

struct PrismaFiles {
  std::string master;
  std::string journal;
  std::string bills;  // empty: no bills
  std::string vat;    // empty: no VAT book
};

// The passes of one company, in the run of frame/one_company_form.h.
RunOutcome ConvertPrisma(StoreContext& context, const FormValues& values, const PrismaFiles& files);

}  // namespace xfer::prisma
