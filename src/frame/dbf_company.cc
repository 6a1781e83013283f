/*
 * Helpers for the start and end of converting one company, used in this order around the passes.
 * OpenOrTell turns a table refusal into a shown error and a reason, CheckDbfTable records problems
 * before reading, and ClaimCode picks and confirms the company code. StartDbfCompany writes the
 * header and empties the tables. FinishDbfCompany folds the DbfFindings gathered by the passes
 * into the header before indexing.
 */
#include "frame/dbf_company.h"

#include "frame/source_check.h"
#include "frame/source_values.h"
#include "store/codecs.h"
#include "store/company.h"
#include "store/header_record.h"
#include "store/stop_program.h"

namespace xfer {

namespace {

// Empty text is not all digits, so an empty last_year_month is never used.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> OpenOrTell(UserPort& port, const std::function<void()>& open) {
  try {
    open();
  } catch (const StopProgram& bad_table) {
    port.ShowMessage(bad_table.what(), "", Icon::kCritical, Buttons::kOk);
    // The same text is both shown and returned, so the caller can record why the company was
    // skipped.
    return bad_table.what();
  }
  return std::nullopt;
}

void CheckDbfTable(RunReport& report, DbfTable& table, bool expected) {
  CheckSource(report, table.source(), expected);
  CheckRecordCount(report, table.source(), table.record_count(), table.stored_records());
}

std::optional<std::string> ClaimCode(StoreContext& ctx, const std::string& code) {
  // An empty answer from FreeCompanyCode means no code is free, which the next line turns into the
  // reason.
  ctx.company_code = code.empty() ? FreeCompanyCode(ctx) : code;
  if (ctx.company_code.empty()) return "no queda ningún código de empresa libre";
  if (!ConfirmOverwrite(ctx)) return "no se sobrescribe la empresa " + ctx.company_code;
  return std::nullopt;
}

void StartDbfCompany(CompanyBuild& company, std::string_view name,
                     std::initializer_list<std::string_view> tables) {
  // The header is written before the tables are emptied, with today's month and year as the
  // defaults that FinishDbfCompany may replace.
  company.WriteHeader([&](HeaderRecord& header) {
    header.SetText(HeaderField::kName, name);
    const CalendarDay today = Today();
    header.SetFirstMonth(today.month);
    header.SetFiscalYear(today.year);
  });
  for (std::string_view table : tables) company.Fill(table);
  company.context().port.SetStatusRow(StatusRow::kCompany, company.code());
}

void FinishDbfCompany(CompanyBuild& company, const DbfFindings& findings,
                      std::optional<std::string_view> level_lengths) {
  UserPort& port = company.context().port;
  // The file and record rows of the last pass are cleared so that they do not linger during
  // indexing.
  port.SetStatusRow(StatusRow::kFile, "");
  port.SetStatusRow(StatusRow::kRecords, "");
  port.SetStatus("Indexando");
  company.UpdateHeader([&](HeaderRecord& header) {
    // For "0307" the fiscal year becomes "03" and the first month "07". Any other length, or a
    // non-digit, keeps the values from StartDbfCompany.
    if (AllDigits(findings.last_year_month) && findings.last_year_month.size() == 4) {
      header.SetText(HeaderField::kFirstMonth, findings.last_year_month.substr(2, 2));
      header.SetText(HeaderField::kFiscalYear, findings.last_year_month.substr(0, 2));
    }
    if (level_lengths) header.SetText(HeaderField::kLevelLengths, *level_lengths);
    if (findings.subaccount_length) {
      header.SetText(HeaderField::kAccountLength, AccountLengthText(*findings.subaccount_length));
    }
  });
  // The header is complete before Finish runs.
  company.Finish("Recalculo");
}

}  // namespace xfer
