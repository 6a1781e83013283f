/*
 * Builds one company through the context: the constructors fix the company code and its header
 * file, WriteHeader and UpdateHeader go through the header channel, and Fill, FillThroughIndex and
 * Reopen open tables in slots while fills_ keeps one TableFill per table in first-filled order.
 * CloseAll closes everything and has SaveIndexes write the indexes; EndFill and BuildIndex end
 * with it. Most entry points call Enter first, so context.company_code names this build's company
 * before any file is touched. Finish rebuilds the indexes, recalculates the balances, counts every
 * table into the tally and marks the build finished, so the destructor then does nothing.
 */
#include "store/company_build.h"

#include <algorithm>

#include "platform/paths.h"
#include "store/company.h"
#include "store/recalculate.h"
#include "store/stop_program.h"
#include "store/table_dictionary.h"
#include "store/table_index.h"
#include "store/target_fields.h"

namespace xfer {

CompanyBuild::CompanyBuild(StoreContext& context, std::string code,
                           const std::filesystem::path& base)
    : context_(context), code_(std::move(code)) {
  context_.company_code = code_;
  // Zeroed before FreeHeaderName because a new header name leaves context.header untouched;
  // otherwise the previous company's bytes would reach CreateCompany.
  context_.header.assign(kHeaderSize, '\0');  // nothing of another company's header
  header_file_ = FreeHeaderName(context_, base);
}

// The header buffer is left as the context holds it; UpdateHeader reads the file back before
// changing anything.
CompanyBuild::CompanyBuild(StoreContext& context, std::string code, ExistingHeader header)
    : context_(context), code_(std::move(code)), header_file_(std::move(header.file)) {
  context_.company_code = code_;
}

// CloseAll can throw StopProgram when SaveIndexes fails; an exception leaving a destructor during
// unwinding would end the program, so it is swallowed.
CompanyBuild::~CompanyBuild() {
  if (finished_) return;
  try {
    CloseAll();
  } catch (...) {
    // Already on the way out of a failure; the files are closed by their owners.
  }
}

void CompanyBuild::Enter() { context_.company_code = code_; }

void CompanyBuild::WriteHeader(const std::function<void(HeaderRecord&)>& fill) {
  Enter();
  OpenHeaderChannel(context_, header_file_);
  CreateCompany(context_);
  code_ = context_.company_code;  // CreateCompany settles a code it could not use
  // Without `fill` the default record CreateCompany wrote stands; with it, the record is written
  // again over that default.
  if (fill) {
    HeaderRecord header(context_.header);
    fill(header);
    WriteHeaderRecord(context_);
  }
  CloseHeaderChannel(context_);
}

void CompanyBuild::UpdateHeader(const std::function<void(HeaderRecord&)>& change) {
  Enter();
  OpenHeaderChannel(context_, header_file_);
  // Read from the file so `change` applies to what is stored, not to what another build left in
  // context.header.
  ReadHeaderRecord(context_);
  HeaderRecord header(context_.header);
  change(header);
  WriteHeaderRecord(context_);
  CloseHeaderChannel(context_);
}

TableFill& CompanyBuild::Fill(std::string_view table, int slot, bool empty_first) {
  return Begin(table, slot, empty_first, false);
}

TableFill& CompanyBuild::FillThroughIndex(std::string_view table, int slot) {
  return Begin(table, slot, true, true);
}

TableFill& CompanyBuild::Begin(std::string_view table, int slot, bool empty_first,
                               bool with_index) {
  Enter();
  // Whatever table the slot held is closed before this table's files are emptied and opened in it.
  CloseTable(context_, slot);
  if (empty_first) EmptyTableFiles(context_, table);
  OpenTable(context_, slot, table, with_index);
  // A table filled again keeps its place in fills_, so Finish's order stays first-filled, but its
  // TableFill starts over: new slot, count back to zero.
  const auto it = std::find_if(fills_.begin(), fills_.end(),
                               [&](const TableFill& fill) { return fill.name() == table; });
  if (it != fills_.end()) {
    *it = TableFill(std::string(table), slot);
    return *it;
  }
  // A deque's emplace_back leaves references to earlier fills valid, so callers can hold several
  // TableFill& at once.
  return fills_.emplace_back(std::string(table), slot);
}

TableFill& CompanyBuild::Reopen(std::string_view table) {
  Enter();
  const auto it = std::find_if(fills_.begin(), fills_.end(),
                               [&](const TableFill& fill) { return fill.name() == table; });
  if (it == fills_.end()) {
    throw StopProgram("La tabla " + std::string(table) + " de la empresa " + code_ +
                      " no se ha empezado a escribir.");
  }
  // The slot is the one of the last fill and may hold another table by now; that table is closed.
  CloseTable(context_, it->slot());
  OpenTable(context_, it->slot(), table, false);
  return *it;
}

void CompanyBuild::CloseAll() {
  CloseTables(context_);
  CloseHeaderChannel(context_);
  if (SaveIndexes(context_) != IndexStatus::kOk) {
    throw StopProgram("No se pueden escribir los índices de la empresa " + code_ + ".");
  }
}

std::int64_t CompanyBuild::EndFill(TableFill& fill, RecordBuilder& records) {
  // Flushed before CloseAll so buffered records are in the data file when the engine writes the
  // indexes.
  records.Flush();
  fill.Count(records.records_added());
  CloseAll();
  return records.records_added();
}

std::int64_t CompanyBuild::EndFill(TableFill& /*fill*/) {
  CloseAll();
  return 0;
}

void CompanyBuild::BuildIndex(std::string_view table) {
  Enter();
  OpenTable(context_, 1, table, true);
  CloseAll();
}

std::int64_t CompanyBuild::written(std::string_view table) const {
  for (const TableFill& fill : fills_) {
    if (fill.name() == table) return fill.written();
  }
  return 0;
}

void CompanyBuild::Finish(std::string_view recalc_status,
                          const std::vector<std::string>& unindexed) {
  Enter();
  CloseAll();
  // Each filled table's index file is emptied, so opening the table with index below builds it
  // anew over its records.
  for (const TableFill& fill : fills_) CreateEmptyFile(IndexFilePath(context_, fill.name()));
  OpenHeaderChannel(context_, header_file_);
  ReadHeaderRecord(context_);
  // RecalculateCompany works on PLANC in slot 1 and EXTRA in slot 2, both with index.
  OpenTable(context_, 1, kPlanc, true);
  OpenTable(context_, 2, kExtra, true);
  if (!recalc_status.empty()) context_.port.SetStatus(recalc_status);
  const RecalcTotals totals = RecalculateCompany(context_);
  tally_.SetWrittenTotals(totals.journal, totals.chart, totals.chart_accounts);
  // Counted in the files: the recalculation may have added accounts to PLANC.
  tally_.Written(std::string(kPlanc), RecordCount(context_, 1));
  tally_.Written(std::string(kExtra), RecordCount(context_, 2));
  // Other tables go into slots 3 to kTableSlotCount; when those run out, every table is closed,
  // PLANC and EXTRA included, and numbering restarts at 3.
  int slot = 3;
  for (const TableFill& fill : fills_) {
    const std::string& table = fill.name();
    // Counted from their files above.
    if (table == kPlanc || table == kExtra) continue;
    // Opening with index would build it, so an unindexed table is counted from its TableFill
    // instead of its file.
    if (std::find(unindexed.begin(), unindexed.end(), table) != unindexed.end()) {
      tally_.Written(table, fill.written());
      continue;
    }
    if (slot > kTableSlotCount) {
      CloseTables(context_);
      slot = 3;
    }
    OpenTable(context_, slot, table, true);
    tally_.Written(table, RecordCount(context_, slot++));
  }
  CloseAll();
  finished_ = true;
}

// Nothing is opened with index, so no index is built; counts come from the TableFills, and PLANC
// and EXTRA are opened only for TotalsAsWritten.
void CompanyBuild::FinishForReindex() {
  Enter();
  CloseAll();
  OpenTable(context_, 1, kPlanc, false);
  OpenTable(context_, 2, kExtra, false);
  const RecalcTotals totals = TotalsAsWritten(context_);
  tally_.SetWrittenTotals(totals.journal, totals.chart, totals.chart_accounts);
  for (const TableFill& fill : fills_) tally_.Written(fill.name(), fill.written());
  CloseAll();
  finished_ = true;
}

}  // namespace xfer
