/*
 * Defines the "tinfor" command, which converts a Tinfor C91 company through ConvertTinfor into a
 * store context built from TinforProfile. It then prints one summary line for each Tabulon company
 * made. The options go into one shared TinforOptions that the run lambda reads after parsing.
 */
#include <memory>
#include <ostream>

#include "cli/command.h"
#include "cli/terminal_port.h"
#include "store/company_summary.h"
#include "converters/tinfor/tinfor_run.h"

namespace xfer {

namespace {

struct TinforOptions {
  std::string source;
  // Used when --company is absent; capture_default_str shows it in the help.
  std::string company = "010";
};

}  // namespace

Command TinforCommand() {
  Command command;
  command.name = "tinfor";
  command.deliverable = "xfer01";
  command.package = "Tinfor C91";
  command.summary = "Converts a Tinfor C91 company into Tabulon companies, one per fiscal year";
  command.setup = [](CLI::App& app) -> Command::Run {
    auto options = std::make_shared<TinforOptions>();
    app.add_option("--source", options->source, "the Tinfor data folder")->required();
    app.add_option("--company", options->company,
                   "the Tinfor company number, the first three characters of its file names")
        ->capture_default_str();
    app.footer(
        "The prompt rows are keyed by fiscal year: --code 98=05 makes the year 98 company 05.");
    return [options](CommandRun& run) {
      std::unique_ptr<StoreContext> store = run.NewStoreContext(TinforProfile());
      const TinforOutcome outcome = ConvertTinfor(*store, {options->source, options->company});
      // Summaries are printed for the companies made even when the conversion did not finish.
      for (const TinforCompanyMade& made : outcome.companies) {
        run.out() << SummaryLine(SummarizeCompany(*store, made.code, made.header_file)) << "\n";
      }
      // An unfinished conversion exits with kExitStopped.
      return outcome.converted ? kExitOk : kExitStopped;
    };
  };
  return command;
}

}  // namespace xfer
