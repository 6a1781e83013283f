// The start and the end of one company of a dBase converter, around its passes.
//
//   std::optional<Tables> tables;
//   if (auto why = OpenOrTell(ctx.port, [&] { tables.emplace(folder); })) return why;
//   CheckDbfTable(ctx.report, tables->journal, true);      // before anything is written
//   if (auto why = ClaimCode(ctx, code)) return why;         // ConfirmOverwrite
//   CompanyBuild build(ctx, ctx.company_code, HeaderBase(ctx, name));
//   StartDbfCompany(build, name, {kPlanc, kExtra, kIva01});   // header, tables emptied
//   DbfFindings findings;                                     // filled by the passes
//   ... passes ...
//   FinishDbfCompany(build, findings, "1234");               // header, indexes, balances
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "frame/dbf_table.h"
#include "store/company_build.h"
#include "store/run_report.h"

namespace xfer {

// What the passes learn on the way, for the company header.
struct DbfFindings {
  // Characters of a subaccount code, from the last live chart record; empty without any.
  std::optional<int> subaccount_length;
  // Year and month ("0307") of the last live journal line; empty without journal lines.
  std::string last_year_month;
};

// Runs `open`, which opens a company's tables. A table whose header cannot describe it (a
// StopProgram) is shown as an error and its text answered, as why the company is not converted.
std::optional<std::string> OpenOrTell(UserPort& port, const std::function<void()>& open);

// What is wrong with `table`, in `report` before it is read (source_check.h): a missing table that
// is `expected`, an unreadable one, a header promising more records than the file holds.
void CheckDbfTable(RunReport& report, DbfTable& table, bool expected);

// Makes `code` the company code of the context, the first free one when `code` is empty, and asks
// ConfirmOverwrite. Answers why the company is not converted when no code is free or the user
// declines, else nothing.
std::optional<std::string> ClaimCode(StoreContext& ctx, const std::string& code);

// Writes the company's header with `name` (Windows-1252) and today's month and year, shows the
// code on the company status row, and empties every table in `tables`, so that a stop leaves no
// earlier records.
void StartDbfCompany(CompanyBuild& company, std::string_view name,
                     std::initializer_list<std::string_view> tables);

// Ends the company: the status rows cleared, "Indexando"; the header's month and year set from the
// last journal line (kept when there was none), its level lengths to `level_lengths` and its
// account length (AccountLengthText) to the subaccount length, each when known; then the indexes
// and the balances ("Recalculo").
void FinishDbfCompany(CompanyBuild& company, const DbfFindings& findings,
                      std::optional<std::string_view> level_lengths);

}  // namespace xfer
