/*
 * Builds the Converter for packages that keep several companies in one source folder, wiring one
 * CompanyListForm into the folder box, the multi-select company list and the run. The form is
 * moved into a single shared_ptr that the fill, pick and run lambdas each capture, so it stays
 * alive as long as the returned Converter does. In the window, fill reads the folder named by the
 * box and turns its CompanyList into rows. On the command line, pick checks the --company codes
 * against that folder's list and answers row indexes, and a list that cannot be read stops the
 * program through ReadCompanyList.
 */
#include "frame/company_list_converter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "store/stop_program.h"
#include "store/text_encoding.h"

namespace xfer {

namespace {

// The companies of the folder `source`. Throws StopProgram naming the folder, or its companies
// file, when there is no company list to choose from.
CompanyList ReadCompanyList(const CompanyListForm& form, const std::string& source) {
  // An empty message means companies were read, even when there are none, so the list is returned
  // as it is and only a message row leads to a stop.
  CompanyList list = form.list(source);
  if (list.message.empty()) return list;
  // The folder is checked before the companies file is named, so a wrong --source is reported as a
  // missing folder rather than as a missing file.
  if (!std::filesystem::is_directory(source)) {
    throw StopProgram("No existe la carpeta " + form.folder_word + " " + source);
  }
  std::string text = list.message + ": " + form.list_file(source).string();
  text += list.detail.empty() ? ": no existe" : ": " + list.detail;
  throw StopProgram(text);
}

// One line per company of `list`, "  01  Plana" (UTF-8).
std::string CompanyLines(const CompanyList& list, const std::filesystem::path& file) {
  // An empty list still yields a line, so the usage errors that append this text always show
  // something after their colon.
  if (list.companies.empty()) {
    return "\n  (" + file.filename().string() + " holds no company)";
  }
  std::string lines;
  for (const ListedCompany& c : list.companies) {
    lines += "\n  " + c.code + "  " + Cp1252ToUtf8(c.name);
  }
  return lines;
}

// The rows, in the company list of `source`, of the companies named by their codes, in list
// order. Throws UsageError when no code is given, for a value that is not a company code and for
// a code that is not in the list; StopProgram as ReadCompanyList.
std::vector<int> ChosenCompanies(const CompanyListForm& form, const std::string& source,
                                 const std::vector<std::string>& codes) {
  // Code forms are checked before the folder is read, so a malformed value is a usage error even
  // when the folder does not exist.
  for (const std::string& code : codes) {
    if (!form.is_code(code)) {
      throw UsageError("--company " + code + ": not a company code (" + form.code_form + ")");
    }
  }
  const CompanyList list = ReadCompanyList(form, source);
  const std::filesystem::path file = form.list_file(source);
  // A missing --company is refused only after the list has been read, so the error can show the
  // companies to choose from.
  if (codes.empty()) {
    throw UsageError(
        "choose the companies to convert with --company CODE (repeatable); the "
        "companies of " +
        file.string() + ":" + CompanyLines(list, file));
  }
  // Every given code must be in the list; the first one that is not ends the call with the whole
  // list shown.
  for (const std::string& code : codes) {
    const auto found = std::find_if(list.companies.begin(), list.companies.end(),
                                    [&](const ListedCompany& c) { return c.code == code; });
    if (found == list.companies.end()) {
      throw UsageError("--company " + code + ": no such company in " + file.string() +
                       ", whose companies are:" + CompanyLines(list, file));
    }
  }
  // Indexes are gathered by walking the list, not the codes, so the result is in list order and
  // has each row once even when a code is repeated: codes {"03","01","03"} over a list whose codes
  // are 01, 02, 03 give {0, 2}.
  std::vector<int> chosen;
  for (std::size_t i = 0; i < list.companies.size(); ++i) {
    if (std::find(codes.begin(), codes.end(), list.companies[i].code) != codes.end()) {
      chosen.push_back(static_cast<int>(i));
    }
  }
  return chosen;
}

}  // namespace

Converter CompanyListConverter(CompanyListForm form) {
  const auto shared = std::make_shared<const CompanyListForm>(std::move(form));
  const CompanyListForm& f = *shared;
  Converter converter;
  converter.name = f.name;
  converter.package = f.package;
  converter.summary = f.summary;
  converter.title = f.title;
  converter.boxes = {
      {.key = std::string(kFolderBox),
       .caption = f.folder_caption,
       .value = f.folder_value,
       .browse = Browse{.title = f.folder_caption, .folder = true},
       .option = {
           .name = "--source", .help = f.folder_help, .placeholder = "DIR", .source_path = true}}};
  converter.list =
      ChoiceList{.caption = std::string(kCompanyListTitle),
                 .several = true,
                 .sorted = true,
                 .follows = std::string(kFolderBox),
                 .fill =
                     [shared](UserPort& port, const FormValues& values) {
                       // This runs again whenever the folder box changes, because the list follows
                       // that box, and it reads the box's current text each time.
                       return CompanyListRows(port, shared->list(values.Text(kFolderBox)));
                     },
                 .option = {.name = "--company", .help = f.company_help, .placeholder = "CODE"},
                 .pick =
                     [shared](const FormValues& values, const std::vector<std::string>& named) {
                       return ChosenCompanies(*shared, values.Text(kFolderBox), named);
                     }};
  converter.tabulon_caption = "Directorio Tabulon";
  converter.status_rows = {StatusRow::kCompany, StatusRow::kFile, StatusRow::kRecords};
  converter.start_caption = "Comenzar conversión";
  converter.trademark = f.trademark;
  converter.ends_after_conversion = true;
  converter.run = [shared](StoreContext& context, const FormValues& values) {
    return shared->run(context, values.Text(kFolderBox));
  };
  return converter;
}

}  // namespace xfer
