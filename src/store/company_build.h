// One Tabulon company being written: its header, its tables, and the finish that makes it ready
// for Tabulon (indexes, balances, the engine's "K").
//
//   CompanyBuild company(context, "03", HeaderBase(context, "Empresa Tinfor 03"));
//   company.WriteHeader([&](HeaderRecord& header) { header.SetFiscalYear(2003); });
//   TableFill& planc = company.Fill(kPlanc);         // emptied, open without index in slot 2
//   RecordBuilder accounts(context, planc.slot());
//   ... accounts.Add() ...
//   company.EndFill(planc, accounts);                // flushed, counted, closed
//   company.Finish();                                // indexes of every table filled, balances
//
// The header file is chosen when the build is made (FreeHeaderName: never another company's
// header); nothing is written before WriteHeader. Every table a build fills is emptied first, so
// no record of an earlier company of the same code survives. A build destroyed before Finish
// closes the tables and the header channel and has the engine write what it holds, so the files
// are consistent but the company is not finished (no balances).
//
// REQUIRES: one build at a time per context; a build works on context.company_code, which it
// sets when made and whenever Enter is called.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "store/company_tally.h"
#include "store/header_record.h"
#include "store/record_builder.h"
#include "store/store_context.h"

namespace xfer {

// The slot a table is filled through unless the caller names another.
inline constexpr int kFillSlot = 2;

// A table being filled: its name, its slot and the records written into it.
class TableFill {
 public:
  TableFill(std::string name, int slot) : name_(std::move(name)), slot_(slot) {}
  const std::string& name() const { return name_; }
  int slot() const { return slot_; }
  std::int64_t written() const { return written_; }
  void Count(std::int64_t records) { written_ += records; }

 private:
  std::string name_;
  int slot_;
  std::int64_t written_ = 0;
};

// A company whose header file exists already (written by the caller or an earlier run).
struct ExistingHeader {
  std::filesystem::path file;
};

class CompanyBuild {
 public:
  // Company `code` whose header file is FreeHeaderName(base) (base: usually HeaderBase(context,
  // description)). Makes it the current company, with a header buffer of zeros.
  CompanyBuild(StoreContext& context, std::string code, const std::filesystem::path& base);
  // Company `code` of the header file given, which the build does not write again unless asked.
  CompanyBuild(StoreContext& context, std::string code, ExistingHeader header);
  ~CompanyBuild();
  CompanyBuild(const CompanyBuild&) = delete;
  CompanyBuild& operator=(const CompanyBuild&) = delete;

  StoreContext& context() { return context_; }
  const std::string& code() const { return code_; }
  const std::filesystem::path& header_file() const { return header_file_; }

  // Makes this the current company of the context again (after another build's turn).
  void Enter();

  // Writes the default header record (CreateCompany) with `fill` applied to it before it is
  // written, and closes the header channel. Throws StopProgram as CreateCompany does.
  void WriteHeader(const std::function<void(HeaderRecord&)>& fill = {});
  // Reads the header written, applies `change`, writes it again, closes the header channel.
  void UpdateHeader(const std::function<void(HeaderRecord&)>& change);

  // Closes the table in `slot`, empties the data and index files of `table` (unless
  // `empty_first` is false: the records of an earlier build of the same company stay) and opens
  // it without index in `slot`. The fill is counted by the caller (TableFill::Count) and indexed
  // by Finish; filling a table again empties it again.
  TableFill& Fill(std::string_view table, int slot = kFillSlot, bool empty_first = true);
  // Fill with the table opened with its (empty) index, for records added one at a time through
  // it (RecordBuilder::Insert): the index engine places each record as it comes.
  TableFill& FillThroughIndex(std::string_view table, int slot = kFillSlot);

  // Opens `table`, filled earlier by this build, without index in its slot again, to append more
  // records after those written. Throws StopProgram when this build has not filled it.
  TableFill& Reopen(std::string_view table);

  // Closes every table and the header channel and has the engine write its indexes ("K").
  void CloseAll();

  // Ends a fill made through `records`: flushes it, counts its records on `fill`, CloseAll.
  // Returns the records it added.
  std::int64_t EndFill(TableFill& fill, RecordBuilder& records);
  // Ends a fill that wrote nothing (its source had no record): CloseAll. Returns 0.
  std::int64_t EndFill(TableFill& fill);

  // Opens `table` with index (built over its records) and closes everything again (CloseAll).
  void BuildIndex(std::string_view table);

  // Records written into `table` by this build (0 when it was not filled).
  std::int64_t written(std::string_view table) const;

  // What this company's run read, wrote and skipped, for the reconciliation report: the
  // converter's readers feed its source side; Finish adds the records written per table and
  // the totals of EXTRA and of PLANC's balances.
  CompanyTally& tally() { return tally_; }
  const CompanyTally& tally() const { return tally_; }

  // Makes the company ready for Tabulon: the indexes of the tables filled made anew, PLANC with
  // index in slot 1 and EXTRA in slot 2, the balances recalculated (`recalc_status`, when not
  // empty, shown on the status line), then with index every other table filled, in the order
  // first filled, and CloseAll. Tables in `unindexed` are left for Tabulon to index.
  void Finish(std::string_view recalc_status, const std::vector<std::string>& unindexed = {});

  // Makes the company ready for Tabulon to index when it first opens it: no index is built and
  // PLANC keeps the balances it was written with (a company copied whole from a source that keeps
  // them). The tally takes the records written per table and the totals of EXTRA and of PLANC's
  // balances as they stand (TotalsAsWritten); CloseAll.
  void FinishForReindex();

 private:
  TableFill& Begin(std::string_view table, int slot, bool empty_first, bool with_index);

  StoreContext& context_;
  std::string code_;
  std::filesystem::path header_file_;
  std::deque<TableFill> fills_;  // in the order first filled; a deque keeps references valid
  CompanyTally tally_;
  bool finished_ = false;
};

}  // namespace xfer
