// A pass of a dBase converter: the status rows naming the table read, and the block transfer of
// the table's live records into the tables of a company build, the gauge counting the table's
// file length over its record length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "frame/dbf_table.h"
#include "frame/table_transfer.h"
#include "store/company_build.h"
#include "store/company_tally.h"
#include "store/store_context.h"

namespace xfer {

// The budgets of one block, in bytes: chart and journal passes, and the VAT and bills passes.
inline constexpr std::size_t kDbfTableBudget = 63000;
inline constexpr std::size_t kDbfRegisterBudget = 20000;

// The status rows of a pass: the file read and its records.
void ShowPassStatus(StoreContext& ctx, std::string_view table, std::int64_t records);

// The records of `table` the gauge counts: its file length over its record length, rounded.
std::int64_t GaugeTotal(const DbfTable& table);

// Notes in the company's tally that every record stored in `table` was read, under its file name.
void TallyRead(CompanyBuild& company, const DbfTable& table);

// Lays out the EXTRA record held in `extra`'s value buffers once for each amount that is not 0: a
// debit line (DebeHaber "1", Importe `debit`) and a credit line ("2", minus `credit`), so that a
// source row with both amounts loses neither.
void AddDebitAndCreditLines(TableSlot& extra, BlockOutput& out, double debit, double credit);

// Turns the live records of `source` into records of the targets' tables (TransferInto), in
// blocks of `budget` bytes, the gauge cleared before and after. An empty table gives nothing.
void ScanDbfInto(CompanyBuild& company, DbfTable& source,
                 const std::vector<TransferTarget>& targets, std::size_t budget = kDbfTableBudget);

}  // namespace xfer
