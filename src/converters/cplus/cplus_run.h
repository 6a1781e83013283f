// The conversion of the company of a C Plus Contabilidad 8.1 folder into one Tabulon company:
// PLANC from plan.dat (levels by code length), EXTRA from ASIENTOS.DAT, DATOS from CTA_NIF.DAT
// and IVA01 from the VAT marks of the journal's texts (cplus_invoices.h). The header file is named
// after the company name of EMPRESA.dat; its year is the fiscal year, its month today's.
#pragma once

#include <string>
#include <vector>

#include "frame/converter.h"

namespace xfer::cplus {

struct CPlusSource {
  std::string folder;  // holding EMPRESA.dat and the company's files
  std::string year;    // the two-digit fiscal year; empty: EMPRESA.dat's
};

// The rows of the company list of `folder` (UTF-8): the company name of its EMPRESA.dat, or
// "NO HAY EMPRESAS" when it has none, or "DIRECTORIO NO VALIDO" when it cannot be read.
std::vector<std::string> CPlusListRows(const std::string& folder);

// The run of frame/one_company_form.h, the name box being EMPRESA.dat's name. Throws StopProgram,
// before anything is written, when the folder has no EMPRESA.dat ("No hay empresas para
// convertir") or the year is not two digits.
RunOutcome ConvertCPlus(StoreContext& context, const FormValues& values, const CPlusSource& source);

}  // namespace xfer::cplus
