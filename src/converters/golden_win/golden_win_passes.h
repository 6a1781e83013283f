// The tables of a Golden Windows database, each read into its Tabulon table, every record added
// through the table's index.
#pragma once

#include "converters/golden_win/chart_shape.h"
#include "frame/access_database.h"
#include "store/company_build.h"

namespace xfer::golden_win {

// "Cuentas" (CUENTA, titulo, AUXILIAR) into PLANC: group accounts with their level within G,
// subaccounts with level "0", a short subaccount also unchanged as a group account when the
// chart widens it (chart_shape.h). Writes G and S into the header. Rows without a code are
// skipped and counted. Returns the shape, which the journal follows.
ChartShape ConvertCuentas(CompanyBuild& company, const AccessDatabase& database);

// "Asientos Contables" (fecha, CUENTA, DOCUMENTO, concepto, dh, IMPORTE) into EXTRA: "dh" "D" a
// debit line, anything else a credit line stored negated. Rows whose date cannot be read or
// without account are skipped and counted.
void ConvertAsientos(CompanyBuild& company, const AccessDatabase& database,
                     const ChartShape& shape);

// "Libro Facturas" and its lines "Lineas Libro Facturas" (matched by their first column to the
// invoice's DOCUMENTO) into IVA01: one record per line, numbered per book. Received invoices
// ("tipo factura" "R") go to book "S", the others to "R"; with `igic`, to "T" and "C". Lines
// that match no invoice are counted as skipped. A database without the invoice tables is a
// warning and writes no VAT line.
void ConvertLibroFacturas(CompanyBuild& company, const AccessDatabase& database, bool igic);

}  // namespace xfer::golden_win
