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
// Memory is bounded by one source block and the target records it gives.
#pragma once

#include <cstdint>

#include "frame/block_scan.h"
#include "frame/source_pass.h"
#include "store/company_build.h"

namespace xfer {

// Runs `pass` with `rule` building the target records of each block, and appends them to the
// table of `fill` (open in its slot) after the block, counting them on `fill`. Returns the
// target records appended.
std::int64_t TransferInto(CompanyBuild& company, TableFill& fill, SourcePass& pass,
                          const RecordRule& rule);

}  // namespace xfer
