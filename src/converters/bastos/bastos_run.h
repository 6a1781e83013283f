// The run of the Bastos converter: one Tabulon company per calendar year of a Bastos journal.
//
// Order of a run:
//  1. The journal must exist; its lines are counted by the year of their date. A journal without
//     a line of a convertible year ends the run with a warning, converting nothing.
//  2. The company dialog "Destino para Empresas Abacor": one row per year, keyed by the year's
//     two digits, with the company code (two digits, one per year) and the company name, which
//     names the header file.
//  3. Overwriting is asked for every code in use before any old company is removed; a refusal
//     ends the run with nothing removed and nothing written.
//  4. The first company: PLANC from the chart and the master file, and its header (levels, first
//     month "01", its year). Every further company: the same header with its own year, and a copy
//     of the first company's PLANC.
//  5. EXTRA of every company, from one pass over the journal; the concept list "concepto.QXg"
//     when asked for.
//  6. For every company the indexes and the recalculated balances; "Conversión terminada", with
//     what could not be converted.
// The Bastos files are only read. Dates of years from 2000 on carry the century letter.
#pragma once

#include <filesystem>

#include "frame/converter.h"

namespace xfer::bastos {

// The caption of the tick box that asks for the concept list.
inline constexpr std::string_view kConceptsCaption = "Convertir Conceptos";

struct BastosFiles {
  std::filesystem::path master;   // subaccounts ("K000MAY")
  std::filesystem::path journal;  // "K000DIA"; "CONCEPTO" lies beside it
  std::filesystem::path chart;    // "PLAN-CTA"
};

// Runs the conversion into context.data_folder; the tick kConceptsCaption is asked through the
// port. Throws StopProgram when the journal is missing or the store cannot go on; the message
// then names the companies left unfinished.
RunOutcome ConvertBastos(StoreContext& context, const BastosFiles& files);

}  // namespace xfer::bastos
