#include <algorithm>

#include "cli/command.h"
#include "cli/terminal_port.h"
#include "converters/contaplus/contaplus_run.h"

namespace xfer {

namespace {

struct ContaPlusOptions {
  std::string source;
  std::vector<std::string> companies;
  bool version7 = false;
};

// The companies of the list named by --company, in list order.
std::vector<ContaPlusCompany> ChosenCompanies(const ContaPlusCompanyList& list,
                                              const std::vector<std::string>& codes) {
  std::vector<ContaPlusCompany> chosen;
  for (const std::string& code : codes) {
    const bool known = std::any_of(list.companies.begin(), list.companies.end(),
                                   [&](const ContaPlusCompany& c) { return c.code == code; });
    if (!known) {
      std::string available;
      for (const ContaPlusCompany& c : list.companies) available += " " + c.code;
      throw UsageError("--company " + code +
                       ": no such company in EMPRESA.DBF (companies:" + available + ")");
    }
  }
  for (const ContaPlusCompany& company : list.companies) {
    if (std::find(codes.begin(), codes.end(), company.code) != codes.end()) {
      chosen.push_back(company);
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
      const ContaPlusCompanyList list = ListContaPlusCompanies(options->source);
      if (!list.message.empty()) {
        std::string text = list.message;
        if (!list.detail.empty()) text += ": " + list.detail;
        run.port().ShowMessage(text, "", Icon::kCritical, Buttons::kOk);
        return kExitStopped;
      }
      ContaPlusRequest request{options->source, ChosenCompanies(list, options->companies),
                               options->version7};
      std::unique_ptr<StoreContext> store = run.NewStoreContext(ContaPlusProfile());
      return ConvertContaPlus(*store, request) ? kExitOk : kExitStopped;
    };
  };
  return command;
}

}  // namespace xfer
