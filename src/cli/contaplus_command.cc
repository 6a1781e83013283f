/*
 * Defines the `contaplus` subcommand, which converts companies listed in a ContaPlus folder's
 * EMPRESA.DBF into Tabulon companies. Setup binds --source, --company and --version7 to options
 * held in a shared_ptr that the returned Run captures, so they outlive setup. The Run makes a
 * store context and passes --version7 to the port as a tick. It then answers the company chooser
 * with the indexes picked by --company, runs the conversion and prints one summary line per
 * company made. It returns kExitOk only when the outcome reports a conversion.
 */
#include <algorithm>
#include <ostream>

#include "cli/command.h"
#include "cli/terminal_port.h"
#include "converters/contaplus/contaplus_run.h"
#include "store/company_summary.h"

namespace xfer {

namespace {

// The option values, filled by CLI11 during parsing and read later by the Run; --source is
// required, the other two may stay empty or false.
struct ContaPlusOptions {
  std::string source;
  std::vector<std::string> companies;
  bool version7 = false;
};

// The indexes, in the company list of `source`, of the companies named by --company. Throws
// UsageError for a code that is not in the list.
std::vector<int> ChosenCompanies(const std::string& source, const std::vector<std::string>& codes) {
  // The first loop only checks that every code exists, so an unknown code fails before anything is
  // chosen. The second loop collects indexes in EMPRESA.DBF order, not option order, and a code
  // given twice yields one index. With no --company the result is empty.
  const ContaPlusCompanyList list = ListContaPlusCompanies(source);
  std::vector<int> chosen;
  for (const std::string& code : codes) {
    const auto found = std::find_if(list.companies.begin(), list.companies.end(),
                                    [&](const ContaPlusCompany& c) { return c.code == code; });
    if (found == list.companies.end()) {
      std::string available;
      for (const ContaPlusCompany& c : list.companies) available += " " + c.code;
      // The message lists every available code, so the user can correct the option without opening
      // the file.
      throw UsageError("--company " + code +
                       ": no such company in EMPRESA.DBF (companies:" + available + ")");
    }
  }
  for (std::size_t i = 0; i < list.companies.size(); ++i) {
    if (std::find(codes.begin(), codes.end(), list.companies[i].code) != codes.end()) {
      chosen.push_back(static_cast<int>(i));
    }
  }
  return chosen;
}

}  // namespace

Command ContaPlusCommand() {
  Command command;
  command.name = "contaplus";
  command.deliverable = "xfer04";
  command.package = "ContaPlus";
  command.summary = "Converts ContaPlus companies into Tabulon companies";
  command.setup = [](CLI::App& app) -> Command::Run {
    auto options = std::make_shared<ContaPlusOptions>();
    app.add_option("--source", options->source, "the ContaPlus folder, holding EMPRESA.DBF")
        ->required();
    app.add_option("--company", options->companies,
                   "code of a company of EMPRESA.DBF to convert (repeatable)");
    app.add_flag("--version7", options->version7,
                 "look for the company files in EMPnn subfolders first (Version 7 y posterior)");
    return [options](CommandRun& run) {
      // The store context is made first, so a missing data or program folder is reported before
      // EMPRESA.DBF is read.
      std::unique_ptr<StoreContext> store = run.NewStoreContext(ContaPlusProfile());
      // The tick is set on the port before the run, which reads it under the shared caption.
      run.port().SetOption(std::string(kVersion7Caption), options->version7);
      const std::vector<int> chosen = ChosenCompanies(options->source, options->companies);
      // The chooser ignores its prompt, items and flag and always returns the same indexes, so any
      // company question in the run gets the --company selection.
      run.port().SetChooser(
          [chosen](std::string_view, const std::vector<std::string>&, bool) { return chosen; });
      const ContaPlusOutcome outcome = RunContaPlus(*store, options->source);
      for (const ContaPlusCompanyMade& made : outcome.companies) {
        run.out() << SummaryLine(SummarizeCompany(*store, made.code, made.header_file)) << "\n";
      }
      // Companies printed above do not decide the status; only the outcome's converted() does.
      return outcome.converted() ? kExitOk : kExitStopped;
    };
  };
  return command;
}

}  // namespace xfer
