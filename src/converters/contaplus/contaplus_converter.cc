// The ContaPlus converter as the window, the command line and `xfer list` know it.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "converters/contaplus/contaplus_run.h"
#include "frame/converter.h"
#include "store/stop_program.h"
#include "store/text_encoding.h"

namespace xfer::contaplus {

namespace {

// A company code as EMPRESA.DBF holds it: one or two digits.
bool IsCompanyCode(std::string_view text) {
  return !text.empty() && text.size() <= 2 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The companies of the ContaPlus folder `source`. Throws StopProgram naming the folder, or its
// EMPRESA.DBF, when there is no company list to choose from.
ContaPlusCompanyList ReadCompanyList(const std::string& source) {
  ContaPlusCompanyList list = ListContaPlusCompanies(source);
  if (list.message.empty()) return list;
  if (!std::filesystem::is_directory(source)) {
    throw StopProgram("No existe la carpeta ContaPlus " + source);
  }
  std::string text = list.message + ": " + CompaniesFile(source).string();
  text += list.detail.empty() ? ": no existe" : ": " + list.detail;
  throw StopProgram(text);
}

// One line per company of `list`, "  01  Plana" (UTF-8).
std::string CompanyLines(const ContaPlusCompanyList& list) {
  if (list.companies.empty()) return "\n  (EMPRESA.DBF holds no company)";
  std::string lines;
  for (const ContaPlusCompany& c : list.companies) {
    lines += "\n  " + c.code + "  " + Cp1252ToUtf8(c.name);
  }
  return lines;
}

// The rows, in the company list of `source`, of the companies named by their codes, in list
// order. Throws UsageError when no code is given, for a value that is not a company code and for
// a code that is not in the list; StopProgram as ReadCompanyList.
std::vector<int> ChosenCompanies(const std::string& source, const std::vector<std::string>& codes) {
  for (const std::string& code : codes) {
    if (!IsCompanyCode(code)) {
      throw UsageError("--company " + code +
                       ": not a company code (one or two digits, as in EMPRESA.DBF)");
    }
  }
  const ContaPlusCompanyList list = ReadCompanyList(source);
  if (codes.empty()) {
    throw UsageError(
        "choose the companies to convert with --company CODE (repeatable); the "
        "companies of " +
        CompaniesFile(source).string() + ":" + CompanyLines(list));
  }
  for (const std::string& code : codes) {
    const auto found = std::find_if(list.companies.begin(), list.companies.end(),
                                    [&](const ContaPlusCompany& c) { return c.code == code; });
    if (found == list.companies.end()) {
      throw UsageError("--company " + code + ": no such company in " +
                       CompaniesFile(source).string() +
                       ", whose companies are:" + CompanyLines(list));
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
                                 .placeholder = "DIR",
                                 .source_path = true}}};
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
                            .help = "code of a company of EMPRESA.DBF to convert (repeatable); "
                                    "without it, the companies are listed",
                            .placeholder = "CODE"},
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
