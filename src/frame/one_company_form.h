// The window and run of the converters that make one Tabulon company from source files named in
// boxes: the file boxes, then the Tabulon company code and the company name, the Tabulon folder,
// the status line, the gauge and the start and exit buttons. The window stays open after a run.
//
// The run (ConvertOneCompany) takes the code box as typed: two digits from "01" to "99", or
// empty (or a code whose number is 0) for the first code of the data folder no company uses; it
// asks before overwriting a company of that code, names the header file after the name box, runs
// the converter's passes, makes the company ready for Tabulon (indexes, balances) and closes with
// "Conversión terminada", or with a warning naming the company when nothing was converted.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/converter.h"
#include "store/company_build.h"

namespace xfer {

inline constexpr std::string_view kCodeBox = "code";
inline constexpr std::string_view kNameBox = "name";

// What sets one such window apart.
struct OneCompanyForm {
  std::string title;
  std::vector<Box> files;    // the source file boxes, in window order
  std::string code_caption;  // "Empresa Tabulon"
  std::string name_value;    // the company name at load
  std::string tabulon_caption;
  std::string trademark;
};

// Fills the window of `converter` from `form`; the run stays the converter's.
void DescribeOneCompanyForm(Converter& converter, OneCompanyForm form);

// The file box `key` with its caption, its text at load, its option, which names a source file
// ("PATH") and, unless the option says otherwise, defaults to the text at load, as the window
// starts with it; and its browse button when it has one.
Box SourceFileBox(std::string key, std::string caption, std::string value, Option option,
                  std::optional<Browse> browse = {});

// The company code box `kCodeBox` with its caption and its option "--code", as the run reads it.
Box CompanyCodeBox(std::string caption);

// A browse button titled `title` that puts the whole path of the chosen file into box `key`.
Browse PathBrowse(std::string key, std::string title, std::string filter, std::string file_name);

// The passes of one company: each fills tables of `company`, which has no header yet; returns the
// records written.
using CompanyPasses = std::function<std::int64_t(CompanyBuild& company)>;

// The run described above. Throws UsageError for a code box that is neither empty nor two
// digits.
RunOutcome ConvertOneCompany(StoreContext& context, const FormValues& values,
                             const CompanyPasses& passes);

}  // namespace xfer
