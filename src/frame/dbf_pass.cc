/*
 * Small steps shared by the passes of a converter: the status rows, the gauge total, the read
 * tally, the EXTRA debit and credit lines, and the block scan. ScanDbfInto runs a SourcePass over
 * a table's live records and lets TransferInto fill the company's target tables.
 */
#include "frame/dbf_pass.h"

#include <cmath>
#include <string>

#include "store/codecs.h"
#include "store/target_fields.h"

namespace xfer {

void ShowPassStatus(StoreContext& ctx, std::string_view table, std::int64_t records) {
  ctx.port.SetStatusRow(StatusRow::kFile, table);
  ctx.port.SetStatusRow(StatusRow::kRecords, std::to_string(records));
}

std::int64_t GaugeTotal(const DbfTable& table) {
  // Record length 0 occurs for an empty table and would divide by zero. Otherwise, a 1000-byte
  // file with 300-byte records gives 3.33, rounded to 3; the header bytes are counted too, so the
  // total is approximate.
  if (table.record_length() == 0) return 0;
  return std::llround(static_cast<double>(table.file_size()) /
                      static_cast<double>(table.record_length()));
}

void TallyRead(CompanyBuild& company, const DbfTable& table) {
  company.tally().Read(table.source().path().filename().string(), table.stored_records());
}

void AddDebitAndCreditLines(TableSlot& extra, BlockOutput& out, double debit, double credit) {
  const auto add_line = [&](const char* side, double amount) {
    extra.SetLogical(extra::kDebeHaber, side);
    extra.SetLogical(extra::kImporte, PackDouble(amount));
    extra.LayRecord(out.NewRecord());
  };
  // The other buffered fields stay as set by the caller, and only side and amount change. Debit 10
  // and credit 4 lay two records, the second with Importe -4; both 0 lay none.
  if (debit != 0) add_line("1", debit);
  if (credit != 0) add_line("2", -credit);
}

void ScanDbfInto(CompanyBuild& company, DbfTable& source,
                 const std::vector<TransferTarget>& targets, std::size_t budget) {
  // An empty table returns before the gauge or a SourcePass is touched.
  if (source.empty()) return;
  UserPort& port = company.context().port;
  port.Gauge(0);
  SourcePass pass(port, source.source(), source.layout(), budget, GaugeTotal(source));
  TransferInto(company, pass, targets);
  port.Gauge(0);
}

}  // namespace xfer
