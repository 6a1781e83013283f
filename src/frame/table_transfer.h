// The block transfer: the records of a source pass turned into target records of the tables
// being filled, appended to their data files one block at a time.
//
//   TableFill& fill = company.Fill(kPlanc);           // emptied, open without index in slot 2
//   SourceFile file(path);
//   SourcePass pass(port, file, {.record_length = 540, .skip_first_record = true}, 63000);
//   TransferInto(company, fill, pass, [&](std::string_view record, BlockOutput& out) {
//     char* row = out.NewRecord();                    // blank target record
//     ...                                             // none, one or several per source record
//   });
//
// The machine, whatever the source:
//   1. The pass's record source (block_scan.h: FixedRecords with a start offset or a skipped
//      first record, TextLines for CR LF lines) is read in blocks of
//      RecordsPerBlock(budget, source record length, longest target record length) records.
//   2. Each live record goes to every target's rule in turn; a rule writes none, one or several
//      records of its table into its own output buffer (fields in their stored form, the record
//      blank where the rule writes nothing).
//   3. After each block every non-empty buffer is appended whole to its table's data file (after
//      the last whole record) in one write and counted on its TableFill; the gauge moves.
//   4. Nothing goes through the index engine: the caller's CompanyBuild builds the indexes when
//      it finishes (or BuildIndex).
// Several tables at once: TransferInto(company, pass, {{journal, journal_rule}, {vat, vat_rule}}),
// each table open in a slot of its own, or one RoutingRule sending each record to the output of
// its table; the tables may belong to different companies (a journal split over two fiscal
// years), as the slot names the file. A routing rule may hold records back (the lines of an
// invoice not yet complete) and write them at the end (RoutingEnd).
//
// Memory is bounded by one source block and the target records it gives.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/block_scan.h"
#include "frame/source_pass.h"
#include "store/company_build.h"
#include "store/field_text.h"
#include "store/table_slot.h"

namespace xfer {

// Places `bytes` into `field` of a target record (a BlockOutput's NewRecord): left-justified,
// padded with blanks or cut to the field's stored width. Resolve the field once, before the pass
// (Slot(context, fill.slot()).Logical(n)); numbers go in packed (codecs.h).
inline void PutField(char* record, const TableField& field, std::string_view bytes) {
  PutFieldText(record + field.offset, static_cast<std::size_t>(field.stored_width), bytes);
}

// Places `value` into the number `field`, packed as its stored width asks: 8 bytes a double, 4 a
// single; a field of another width gets the value's text.
void PutNumber(char* record, const TableField& field, double value);

// A table a pass fills and the rule that builds its records.
struct TransferTarget {
  TableFill& fill;
  RecordRule rule;
};

// Runs `pass` with `rule` building the target records of each block, and appends them to the
// table of `fill` (open in its slot) after the block, counting them on `fill`. Returns the
// target records appended.
std::int64_t TransferInto(CompanyBuild& company, TableFill& fill, SourcePass& pass,
                          const RecordRule& rule);

// Runs `pass` with every target's rule building its table's records from each source record, and
// appends each table's records after the block, counting them on its fill. Returns the target
// records appended to all. REQUIRES: the targets' tables are open in different slots of
// `company`'s context.
std::int64_t TransferInto(CompanyBuild& company, SourcePass& pass,
                          const std::vector<TransferTarget>& targets);

// One rule routing each source record's target records among several tables: it writes a record
// of fills[i]'s table into outputs[i] (a line into the journal of its fiscal year).
using RoutingRule = std::function<void(std::string_view record, std::vector<BlockOutput>& outputs)>;
// Called once after the last block (even when the source had no record), for what a rule held
// back (the last of a group of records); what it writes is appended as a last block.
using RoutingEnd = std::function<void(std::vector<BlockOutput>& outputs)>;

// Runs `pass` with `rule` building the records of every table of `fills` and appends each table's
// records after each block, counting them on its fill; then `end`, whose records are appended
// too. Returns the target records appended to all. REQUIRES: as above.
std::int64_t TransferInto(CompanyBuild& company, SourcePass& pass,
                          const std::vector<TableFill*>& fills, const RoutingRule& rule,
                          const RoutingEnd& end = {});

}  // namespace xfer
