// A short account of a Tabulon company written by a run, read back from its files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "store/store_context.h"

namespace xfer {

struct CompanySummary {
  std::string code;
  std::string name;                // the header file's description, UTF-8
  std::int64_t accounts = 0;       // PLANC records
  std::int64_t journal_lines = 0;  // EXTRA records
  std::int64_t vat_lines = 0;      // IVA01 records
  double debit = 0;                // the journal sums of the header, as stored: the credit sum
  double credit = 0;               // is negative (credit lines hold negated amounts)
};

// Reads the counts of company `code` and the sums of its header file. Leaves the context's
// company code as it was and its tables closed.
CompanySummary SummarizeCompany(StoreContext& context, const std::string& code,
                                const std::filesystem::path& header_file);

// One line: "98  Empresa Tinfor 98: 12 cuentas, 340 apuntes, 25 líneas de IVA, debe 1500.00,
// haber 1500.00", the credit sum shown positive.
std::string SummaryLine(const CompanySummary& summary);

}  // namespace xfer
