// The run skeleton: what every converter's run does around its own passes.
//
//   ConversionRun run(context);                          // busy pointer until the run ends
//   const auto codes = run.AskCodes("Empresas destino Tabulon", rows, "año");
//   if (codes.empty() || !run.ConfirmCodes(codes)) return run.outcome();
//   run.Guarded([&] {
//     for (...) {
//       run.Started({key, code, header_file});           // unfinished until Finished(build)
//       ... the converter's passes, through a CompanyBuild ...
//       run.Finished(build);
//     }
//   });
//   return run.Close("Conversión terminada");
//
// A StopProgram leaving Guarded is thrown again with the companies not finished named, so the
// user knows which of the new companies to discard. The closing message carries the lines of the
// run's RunReport (records skipped and why); nothing converted is never reported as success.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "frame/converter.h"
#include "store/company_build.h"
#include "store/busy_scope.h"
#include "store/stop_program.h"
#include "store/store_context.h"

namespace xfer {

class ConversionRun {
 public:
  explicit ConversionRun(StoreContext& context);

  // The prompt dialog `title` with `rows` (each proposing a code), a row being "el " + `row_noun`
  // + its key in messages ("el año 98"). Returns one code per row, in order; empty when the user
  // cancelled, or when a code is not two digits from "01" to "99" or is given twice (the user is
  // told which row).
  std::vector<std::string> AskCodes(std::string_view title, std::vector<PromptRow> rows,
                                    std::string_view row_noun);
  // AskCodes answering the rows as accepted (codes checked as above, names without blanks at
  // either end); empty when AskCodes would be.
  std::vector<PromptRow> AskRows(std::string_view title, std::vector<PromptRow> rows,
                                 std::string_view row_noun);

  // Asks ConfirmOverwrite's question for each code in use, in turn, and only when every one is
  // agreed removes the old companies' files: false at the first refusal, with nothing removed and
  // nothing written.
  bool ConfirmCodes(const std::vector<std::string>& codes);

  // The keys of the companies the run means to write, in order: a stop names those not tried.
  void Planned(std::vector<std::string> keys) { planned_ = std::move(keys); }

  // A company the run is about to write; it counts as unfinished until Finished.
  void Started(CompanyMade made);
  // The company of `build` is ready; its tally goes into the outcome for the report.
  void Finished(const CompanyBuild& build);
  // The company `code` is ready (written through the company writer), with its tally.
  void Finished(const std::string& code, const CompanyTally& tally);

  // Runs `write`. A StopProgram (or any other failure, made one) thrown from it is thrown again
  // with the line "Empresas sin terminar: ..." naming the companies started and not finished, whose
  // files (header and tables) are removed first, so that Tabulon lists no half-written company, and
  // the line "Empresas no intentadas: ..." naming the planned ones not started.
  template <typename Write>
  void Guarded(Write&& write) {
    try {
      write();
    } catch (const StopProgram& stop) {
      throw WithUnfinished(stop);
    } catch (const std::exception& failure) {  // a file that cannot be written, memory
      throw WithUnfinished(StopProgram(failure.what()));
    }
  }

  // Something the user must review that the report does not hold (a company not converted).
  void NeedsReview() { review_ = true; }

  // Ends the run: clears the status line and resets the gauge, then shows `text` followed by
  // `lines` and the report's warnings, skipped-record lines and notes, and a line when the
  // amounts of a company differ from its source's in a way nothing skipped explains: a warning
  // when there is something to review, else information. Marks the outcome converted (and to
  // review) and returns it.
  RunOutcome Close(std::string_view text, const std::vector<std::string>& lines = {});

  // Ends a run that converted nothing: the status cleared, the gauge reset, `text` shown as a
  // warning. Returns the outcome, not converted.
  RunOutcome CloseEmpty(std::string_view text);

  RunOutcome& outcome() { return outcome_; }
  StoreContext& context() { return context_; }

 private:
  StopProgram WithUnfinished(const StopProgram& stop) const;
  void ResetProgress();

  StoreContext& context_;
  BusyScope busy_;
  RunOutcome outcome_;
  std::vector<std::string> planned_;     // keys
  std::vector<std::string> unfinished_;  // codes, in the order started
  bool review_ = false;
};

}  // namespace xfer
