// The conversion of one PLACON EXTRA company into one Tabulon company: PLANC from the master file
// (levels by code length) and EXTRA from the journal, each line's text preceded by its standard
// concept.
#pragma once

#include <string>

#include "frame/converter.h"

namespace xfer::placon {

struct PlaconFiles {
  std::string master;
  std::string journal;
  std::string concepts;
};

// The passes of one company, in the run of frame/one_company_form.h.
RunOutcome ConvertPlacon(StoreContext& context, const FormValues& values, const PlaconFiles& files);

}  // namespace xfer::placon
