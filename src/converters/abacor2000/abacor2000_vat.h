// The VAT lines of an Abacor 2000 Office database for the company writer: the VAT types of
// "Maestro_tipo_iva" matched to Tabulon's, the VAT lines of received and issued invoices with
// their invoices, and the VAT books without invoice.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "frame/access_database.h"
#include "store/company_writer.h"
#include "store/store_context.h"

namespace xfer::abacor2000 {

struct VatChoices {
  bool igic = false;            // books "T" (received) and "C" (issued) instead of "S" and "R"
  bool copy_vat_types = false;  // write the Abacor types into Tabulon's VAT-type file first
  bool by_type = false;         // types 1 to 20 keep their own number
};

// Abacor's VAT types 1 to 30 and the Tabulon type code each one maps to.
struct AbacorVatType {
  std::string description;  // Windows text
  float rate = 0;
  float surcharge = 0;
  std::string code = "00";  // "00": no Tabulon type has its rates
};
using AbacorVatTypes = std::array<AbacorVatType, 31>;  // by number; [0] unused

// Reads "Maestro_tipo_iva", writes the VAT-type file of ctx.program_folder when asked and maps
// every type to the first Tabulon type of equal VAT and surcharge rates ("00" when none), or with
// `by_type` types 1 to 20 to their own number.
AbacorVatTypes ReadVatTypes(StoreContext& ctx, const AccessDatabase& database,
                            const VatChoices& choices);

// The four passes, each line committed on its own. A VAT line whose invoice is not found, or whose
// invoice is of another year, is not converted; the first is counted in ctx.report.
void ConvertVat(StoreContext& ctx, const AccessDatabase& database, CompanyWriter& writer,
                const std::string& year, const VatChoices& choices);

}  // namespace xfer::abacor2000
