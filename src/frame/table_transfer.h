// The block transfer: the records of a source pass turned into target records of a table being
// filled, appended to its data file one block at a time.
//
//   TableFill& fill = company.Reopen(kPlanc);
//   SourcePass pass(port, file, layout, 63000);
//   TransferInto(company, fill, pass, [&](std::string_view record, BlockOutput& out) {
//     char* row = out.NewRecord();                 // blank target record
//     ...                                          // none, one or several per source record
//   });
//
// A pass may fill several tables at once, each with its rule: TransferInto(company, pass,
// {{journal, journal_rule}, {vat, vat_rule}}), each table open in a slot of its own.
//
// Memory is bounded by one source block and the target records it gives.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/block_scan.h"
#include "frame/source_pass.h"
#include "store/company_build.h"

namespace xfer {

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
// records appended to all. REQUIRES: the targets' tables are open in different slots.
std::int64_t TransferInto(CompanyBuild& company, SourcePass& pass,
                          const std::vector<TransferTarget>& targets);

}  // namespace xfer
