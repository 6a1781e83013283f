// The shape of a converter that reads several companies from one source folder (the dBase
// packages): the folder box with its --source option, the sorted multi-select company list with
// its --company option, the Tabulon folder box "Directorio Tabulon", the status rows Empresa,
// Fichero and Registros, "Comenzar conversión", and a program that ends after converting.
//
//   Converter converter = CompanyListConverter({.name = "ciscont", ..., .list = ..., .run = ...});
//   converter.ticks = {...};                          // what the converter adds to the shape
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "frame/company_list.h"
#include "frame/converter.h"

namespace xfer {

struct CompanyListForm {
  std::string name{};     // the subcommand
  std::string package{};  // the source package
  std::string summary{};
  std::string title{};           // the window's caption
  std::string folder_caption{};  // the source folder's frame: "Directorio ContaPlus"
  std::string folder_value{};    // the folder the window starts in
  std::string folder_help{};     // --source's help
  std::string trademark{};
  // The companies of a source folder, and the file the messages name as their list.
  std::function<CompanyList(const std::filesystem::path& folder)> list{};
  std::function<std::filesystem::path(const std::filesystem::path& folder)> list_file{};
  // The form of a company code on the command line, checked before the folder is read.
  std::function<bool(std::string_view code)> is_code{};
  std::string
      code_form{};  // said when a value is not a code: "one or two digits, as in EMPRESA.DBF"
  std::string company_help{};
  std::string folder_word{};  // the package as a missing folder is named: "ContaPlus"
  // The run over the source folder (box "folder").
  std::function<RunOutcome(StoreContext& context, const std::filesystem::path& folder)> run{};
};

// The key of the source folder's box.
inline constexpr std::string_view kFolderBox = "folder";
// The title of the company list, also given to port.Choose.
inline constexpr std::string_view kCompanyListTitle = "Empresas  disponibles";

// The converter of `form`. On the command line --company names a company by its code: a value not
// of the code's form, a code not in the list or no --company at all is a usage error naming the
// companies of the folder; a missing folder or a list that cannot be read stops naming them.
Converter CompanyListConverter(CompanyListForm form);

}  // namespace xfer
