/*
 * Summarises a written company: PLANC, EXTRA and IVA01 are counted through slot 5 with the
 * context's code switched to `code`, and the debit and credit sums come from the header file;
 * SummaryLine formats them with two decimals.
 */
#include "store/company_summary.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "store/header_record.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer {

namespace {

// The records of `table`; a table the run did not write has none (and is not created here).
std::int64_t CountOf(StoreContext& context, std::string_view table) {
  std::error_code error;
  // A missing file answers 0 without OpenTable, which would create it; an error while checking
  // also answers 0.
  if (!std::filesystem::exists(DataFilePath(context, table), error)) return 0;
  OpenTable(context, 5, table, false);
  const std::int64_t count = RecordCount(context, 5);
  CloseTable(context, 5);
  return count;
}

std::string Amount(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

CompanySummary SummarizeCompany(StoreContext& context, const std::string& code,
                                const std::filesystem::path& header_file) {
  // Saved so the caller's current company is restored before returning.
  const std::string previous = context.company_code;
  context.company_code = code;
  CompanySummary summary;
  summary.code = code;
  // The stem drops ".QXt": "Empresa Tinfor 98.QXt" gives "Empresa Tinfor 98".
  summary.name = header_file.stem().string();
  summary.accounts = CountOf(context, kPlanc);
  summary.journal_lines = CountOf(context, kExtra);
  summary.vat_lines = CountOf(context, kIva01);
  std::string header = ReadHeaderFile(header_file);
  const HeaderRecord record(header);
  summary.debit = record.Double(HeaderField::kDebitSum);
  summary.credit = record.Double(HeaderField::kCreditSum);
  context.company_code = previous;
  return summary;
}

std::string SummaryLine(const CompanySummary& s) {
  // The credit sum is stored negative, so -1500 shows as 1500.00; subtracting from 0.0 turns a
  // zero credit into +0.0.
  return s.code + "  " + s.name + ": " + std::to_string(s.accounts) + " cuentas, " +
         std::to_string(s.journal_lines) + " apuntes, " + std::to_string(s.vat_lines) +
         " líneas de IVA, debe " + Amount(s.debit) + ", haber " +
         Amount(0.0 - s.credit);  // never "-0.00"
}

}  // namespace xfer
