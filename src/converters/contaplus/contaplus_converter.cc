// The ContaPlus converter as the window, the command line and `xfer list` know it.
#include <algorithm>

#include "converters/contaplus/contaplus_run.h"
#include "frame/converter.h"

namespace xfer::contaplus {

namespace {

// The rows, in the company list of `source`, of the companies named by their codes, in list
// order. Throws UsageError for a code that is not in the list.
std::vector<int> ChosenCompanies(const std::string& source, const std::vector<std::string>& codes) {
  const ContaPlusCompanyList list = ListContaPlusCompanies(source);
  for (const std::string& code : codes) {
    const auto found = std::find_if(list.companies.begin(), list.companies.end(),
                                    [&](const ContaPlusCompany& c) { return c.code == code; });
    if (found == list.companies.end()) {
      std::string available;
      for (const ContaPlusCompany& c : list.companies) available += " " + c.code;
      throw UsageError("--company " + code +
                       ": no such company in EMPRESA.DBF (companies:" + available + ")");
    }
  }
  std::vector<int> chosen;
  for (std::size_t i = 0; i < list.companies.size(); ++i) {
    if (std::find(codes.begin(), codes.end(), list.companies[i].code) != codes.end()) {
      chosen.push_back(static_cast<int>(i));
    }
  }
  return chosen;
}

}  // namespace

Converter Describe() {
  Converter converter;
  converter.name = "contaplus";
  converter.package = "ContaPlus";
  converter.summary = "Converts ContaPlus companies into Tabulon companies";
  converter.profile = ContaPlusProfile();
  converter.title = "Conversión ContaPlus";
  converter.boxes = {{.key = "folder",
                      .caption = "Directorio ContaPlus",
                      .value = "c:\\contaplus",
                      .browse = Browse{.title = "Directorio ContaPlus", .folder = true},
                      .option = {.name = "--source",
                                 .help = "the ContaPlus folder, holding EMPRESA.DBF",
                                 .placeholder = "DIR"}}};
  converter.list =
      ChoiceList{.caption = std::string(kCompanyListTitle),
                 .several = true,
                 .sorted = true,
                 .follows = "folder",
                 .fill =
                     [](UserPort& port, const FormValues& values) {
                       return ContaPlusListRows(port, values.Text("folder"));
                     },
                 .option = {.name = "--company",
                            .help = "code of a company of EMPRESA.DBF to convert (repeatable)",
                            .placeholder = "NN"},
                 .pick =
                     [](const FormValues& values, const std::vector<std::string>& named) {
                       return ChosenCompanies(values.Text("folder"), named);
                     }};
  converter.ticks = {
      {.caption = std::string(kVersion7Caption),
       .visible = false,
       .option = {.name = "--version7",
                  .help = "look for the company files in EMPnn subfolders first (Version 7 y "
                          "posterior)"}}};
  converter.tabulon_caption = "Directorio Tabulon";
  converter.status_rows = {StatusRow::kCompany, StatusRow::kFile, StatusRow::kRecords};
  converter.start_caption = "Comenzar conversión";
  converter.trademark = "ContaPlus es marca registrada de Software de España S.A.";
  converter.ends_after_conversion = true;
  converter.run = [](StoreContext& context, const FormValues& values) {
    return RunContaPlus(context, values.Text("folder"));
  };
  return converter;
}

}  // namespace xfer::contaplus
