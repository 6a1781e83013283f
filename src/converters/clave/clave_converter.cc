// The Clave converter as the window, the command line and `xfer list` know it.
#include <string_view>

#include "converters/clave/clave_probe.h"
#include "converters/clave/clave_run.h"
#include "frame/company_list_converter.h"

namespace xfer::clave {

namespace {

// A Clave company code: any text without blanks at its ends, as FCEMP.DBF holds it.
bool IsCompanyCode(std::string_view text) {
  return !text.empty() && text.front() != ' ' && text.back() != ' ' &&
         text.find('/') == std::string_view::npos;
}

}  // namespace

Converter Describe() {
  Converter converter = CompanyListConverter(
      {.name = "clave",
       .package = "Contabilidad CLAVE",
       .summary = "Converts Contabilidad CLAVE companies into Tabulon companies",
       .title = "Conversión Contabilidad CLAVE",
       .folder_caption = "Directorio CLAVE",
       .folder_value = "c:\\CLAVE\\CONTAB",
       .folder_help = "the Clave folder, holding FCEMP.DBF",
       .trademark = "Contabilidad CLAVE es marca registrada",
       .list = ListClaveCompanies,
       .list_file = CompaniesFile,
       .is_code = IsCompanyCode,
       .code_form = "field 1 of FCEMP.DBF without blanks at its ends",
       .company_help = "code of a company of FCEMP.DBF to convert (repeatable); without it, the "
                       "companies are listed",
       .folder_word = "CLAVE",
       .run = RunClave});
  converter.profile.header_counter_not_reset = true;
  converter.probe = ProbeClave;
  return converter;
}

}  // namespace xfer::clave
