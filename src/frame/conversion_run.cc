/*
 * Implements the steps every converter run shares: asking for and checking Tabulon company codes,
 * confirming that they may be overwritten, tracking which companies are planned, started and
 * finished, and closing with one message. A run keeps the StoreContext and a BusyScope for its
 * whole lifetime. Started and Finished maintain unfinished_, and the keys given to Planned,
 * checked against the outcome's companies, let WithUnfinished name what a stop left undone. Close
 * and CloseEmpty both reset the status line and the gauge before the final message.
 */
#include "frame/conversion_run.h"

#include <algorithm>
#include <set>

#include "frame/reconciliation_report.h"
#include "platform/text_trim.h"
#include "store/company.h"
#include "store/company_files.h"
#include "store/header_record.h"
#include "store/table_dictionary.h"
#include "store/table_index.h"

namespace xfer {

namespace {

// Accepts exactly two ASCII digits and refuses "00", so valid codes run from "01" to "99".
bool ValidCode(const std::string& code) {
  return code.size() == 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9' &&
         code != "00";
}

}  // namespace

ConversionRun::ConversionRun(StoreContext& context) : context_(context), busy_(context.port) {}

std::vector<PromptRow> ConversionRun::AskRows(std::string_view title, std::vector<PromptRow> rows,
                                              std::string_view row_noun) {
  // A cancelled prompt answers empty, as does the first bad or repeated code found below.
  if (!context_.port.Prompt(title, rows)) return {};
  std::set<std::string> seen;
  for (PromptRow& row : rows) {
    // seen.insert reports false for a code an earlier row already gave, so a duplicate is refused
    // in the same way as a malformed code.
    if (!ValidCode(row.value) || !seen.insert(row.value).second) {
      context_.port.ShowMessage(
          "Código de empresa no válido para el " + std::string(row_noun) + " " + row.key + ": \"" +
              row.value + "\" (dos cifras de 01 a 99, uno por " + std::string(row_noun) + ")",
          "", Icon::kWarning, Buttons::kOk);
      return {};
    }
    // Names are trimmed row by row as each row passes its check; a later bad row still discards
    // every row.
    if (row.name) *row.name = std::string(TrimBlanks(*row.name));
  }
  return rows;
}

std::vector<std::string> ConversionRun::AskCodes(std::string_view title,
                                                 std::vector<PromptRow> rows,
                                                 std::string_view row_noun) {
  std::vector<std::string> codes;
  for (const PromptRow& row : AskRows(title, std::move(rows), row_noun)) codes.push_back(row.value);
  return codes;
}

bool ConversionRun::ConfirmCodes(const std::vector<std::string>& codes) {
  // Every overwrite question is asked before anything is removed, so refusing the last code leaves
  // all the old companies in place. context_.company_code is left at the last code handled.
  for (const std::string& code : codes) {
    context_.company_code = code;
    if (!AskOverwrite(context_)) return false;
  }
  for (const std::string& code : codes) {
    context_.company_code = code;
    if (!ClearOldCompany(context_)) return false;
  }
  return true;
}

void ConversionRun::Started(CompanyMade made) {
  // The company counts as unfinished from here on, and the outcome lists it at once with an empty
  // tally until Finished sets one.
  unfinished_.push_back(made.code);
  outcome_.companies.push_back(std::move(made));
}

void ConversionRun::Finished(const CompanyBuild& build) { Finished(build.code(), build.tally()); }

void ConversionRun::Finished(const std::string& code, const CompanyTally& tally) {
  // Only the first matching unfinished entry is removed, while the tally goes to every outcome
  // entry that has the code.
  const auto it = std::find(unfinished_.begin(), unfinished_.end(), code);
  if (it != unfinished_.end()) unfinished_.erase(it);
  for (CompanyMade& made : outcome_.companies) {
    if (made.code == code) made.tally = tally;
  }
}

StopProgram ConversionRun::WithUnfinished(const StopProgram& stop) const {
  std::string not_tried;
  // A planned key counts as tried once any started company carries it as its key, whether or not
  // that company finished.
  for (const std::string& key : planned_) {
    const auto started = [&key](const CompanyMade& made) { return made.key == key; };
    if (std::none_of(outcome_.companies.begin(), outcome_.companies.end(), started)) {
      not_tried += (not_tried.empty() ? "" : ", ") + key;
    }
  }
  if (!not_tried.empty()) not_tried = "\nEmpresas no intentadas: " + not_tried;
  // With nothing unfinished, no files are touched and the stop only gains the line naming what was
  // not tried.
  if (unfinished_.empty()) {
    return StopProgram(std::string(stop.what()) + not_tried, stop.icon(), stop.title());
  }
  // Nothing may be written after the files are removed: every table and index closed first.
  CloseTables(context_);
  CloseHeaderChannel(context_);
  SaveIndexes(context_);
  std::string codes;
  std::string kept;
  for (const std::string& code : unfinished_) {
    codes += (codes.empty() ? "" : ", ") + code;
    std::error_code error;
    // A failed removal does not end the loop: its error is added to the message and the remaining
    // companies are still removed.
    RemoveCompanyFiles(context_, code, error);
    if (error)
      kept +=
          "\nNo se han podido borrar los ficheros de la empresa " + code + ": " + error.message();
  }
  return StopProgram(
      std::string(stop.what()) + "\nEmpresas sin terminar: " + codes +
          "\nSus ficheros se han borrado, para que Tabulon no las muestre a medias." + kept +
          not_tried,
      stop.icon(), stop.title());
}

void ConversionRun::ResetProgress() {
  context_.port.SetStatus("");
  context_.port.Gauge(-1);
}

RunOutcome ConversionRun::Close(std::string_view text, const std::vector<std::string>& lines) {
  ResetProgress();
  const RunReport& report = context_.report;
  std::string message(text);
  // Lines passed by the caller come first, then the report's warnings, then the skipped-record
  // lines and the notes.
  for (const auto* group : {&lines, &report.warnings()}) {
    for (const std::string& line : *group) message += "\n" + line;
  }
  for (const std::string& line : report.SkippedLines()) message += "\n" + line;
  for (const std::string& line : report.notes()) message += "\n" + line;
  const bool differs = HasUnexplainedDifference(outcome_);
  if (differs) {
    message += "\nLos importes convertidos no cuadran con el origen: vea el informe de conciliación.";
  }
  outcome_.converted = true;
  // to_review has three sources: NeedsReview, the report's own flag, or an unexplained difference
  // in the amounts.
  outcome_.to_review = review_ || report.needs_review() || differs;
  context_.port.ShowMessage(message, "", outcome_.to_review ? Icon::kWarning : Icon::kInformation,
                            Buttons::kOk);
  return outcome_;
}

RunOutcome ConversionRun::CloseEmpty(std::string_view text) {
  ResetProgress();
  context_.port.ShowMessage(text, "", Icon::kWarning, Buttons::kOk);
  // converted is false here whatever was started earlier.
  outcome_.converted = false;
  return outcome_;
}

}  // namespace xfer
