// The conversion of one Microfusión company into one Tabulon company: PLANC from the chart export
// (levels by code length), EXTRA from the journal export, IVA01 from the VAT book export (books
// "T" received and "C" issued, names from the chart), an empty EFECT.
#pragma once

#include <string>

#include "frame/converter.h"

namespace xfer::microfusion {

struct MicrofusionFiles {
  std::string chart;
  std::string journal;
  std::string vat;  // empty: no VAT book
};

// The passes of one company, in the run of frame/one_company_form.h.
RunOutcome ConvertMicrofusion(StoreContext& context, const FormValues& values,
                              const MicrofusionFiles& files);

}  // namespace xfer::microfusion
