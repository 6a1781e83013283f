// The ContaPlus converter as the window, the command line and `xfer list` know it.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "converters/contaplus/contaplus_probe.h"
#include "converters/contaplus/contaplus_run.h"
#include "frame/company_list_converter.h"

namespace xfer::contaplus {

namespace {

// A company code as EMPRESA.DBF holds it: one or two digits.
bool IsCompanyCode(std::string_view text) {
  // Accepts "7" and "07" but not "123" or "7a"; each byte is passed to isdigit as unsigned char.
  return !text.empty() && text.size() <= 2 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

// CompanyListConverter fills in what every company-list converter shares; the profile, the tick
// and the probe are then set for ContaPlus alone.
Converter Describe() {
  Converter converter = CompanyListConverter(
      {.name = "contaplus",
       .package = "ContaPlus",
       .summary = "Converts ContaPlus companies into Tabulon companies",
       .title = "Conversión ContaPlus",
       .folder_caption = "Directorio ContaPlus",
       .folder_value = "c:\\contaplus",
       .folder_help = "the ContaPlus folder, holding EMPRESA.DBF",
       .trademark = "ContaPlus es marca registrada de Software de España S.A.",
       .list = ListContaPlusCompanies,
       .list_file = CompaniesFile,
       .is_code = IsCompanyCode,
       .code_form = "one or two digits, as in EMPRESA.DBF",
       .company_help = "code of a company of EMPRESA.DBF to convert (repeatable); without it, "
                       "the companies are listed",
       .folder_word = "ContaPlus",
       .run = RunContaPlus});
  // The whole profile is replaced by ContaPlusProfile rather than changing single flags as other
  // converters do.
  converter.profile = ContaPlusProfile();
  // A single tick, kept hidden from the window and reachable through the --version7 option, which
  // makes the search try the EMPnn subfolders before the folder itself.
  converter.ticks = {
      {.caption = std::string(kVersion7Caption),
       .visible = false,
       .option = {.name = "--version7",
                  .help = "look for the company files in EMPnn subfolders first (Version 7 y "
                          "posterior)"}}};
  converter.probe = ProbeContaPlus;
  return converter;
}

}  // namespace xfer::contaplus
