// The CIS-CONT converter as the window, the command line and `xfer list` know it.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "converters/ciscont/ciscont_probe.h"
#include "converters/ciscont/ciscont_companies.h"
#include "converters/ciscont/ciscont_run.h"
#include "frame/company_list_converter.h"

namespace xfer::ciscont {

namespace {

// A company number as the chart tables are named: three letters or digits.
bool IsCompanyNumber(std::string_view text) {
  // Accepts exactly three characters, each a letter or digit as std::isalnum classifies it. "01A"
  // passes; "12" and "1-2" do not.
  return text.size() == 3 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); });
}

}  // namespace

// Builds the converter on the shared company-list form. ListCisContCompanies gives the rows,
// ChartPattern names the listed files in messages, IsCompanyNumber checks each code given on the
// command line, and RunCisCont runs the conversion.
Converter Describe() {
  Converter converter = CompanyListConverter(
      {.name = "ciscont",
       .package = "CIS-CONT",
       .summary = "Converts CIS-CONT companies into Tabulon companies",
       .title = "Conversión CIS-CONT",
       .folder_caption = "Directorio CIS-CONT",
       .folder_value = "c:\\CISCONT",
       .folder_help = "the CIS-CONT folder, holding PLAnnn.DBF, MOVnnn.DBF ...",
       .trademark = "CIS-CONT es marca registrada de CIS-10",
       .list = ListCisContCompanies,
       .list_file = ChartPattern,
       .is_code = IsCompanyNumber,
       .code_form = "three characters, as in PLAnnn.DBF",
       .company_help = "number of a company (nnn of PLAnnn.DBF) to convert (repeatable); without "
                       "it, the companies are listed",
       .folder_word = "CIS-CONT",
       .run = RunCisCont});
  converter.profile.header_counter_not_reset = true;
  // There is a single tick, asked of the user, with --igic as its command-line form.
  // ConvertCompany reads it by kIgicCaption, defaulting to false, and passes it to BooksFor to
  // choose the VAT books.
  converter.ticks = {{.caption = std::string(kIgicCaption),
                      .asked = true,
                      .option = {.name = "--igic",
                                 .help = "answer Yes to \"IGIC CANARIO\": VAT books T (input) and "
                                         "C (output) instead of S and R"}}};
  // ProbeCisCont accepts only charts whose dBase header can be read, and counts the journal lines
  // beside them.
  converter.probe = ProbeCisCont;
  return converter;
}

}  // namespace xfer::ciscont
