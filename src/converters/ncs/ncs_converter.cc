// The NCS Director converter as the window, the command line and `xfer list` know it.
#include "converters/ncs/ncs_probe.h"
#include "converters/ncs/ncs_run.h"
#include "frame/converter.h"
#include "frame/source_companies.h"
#include "platform/paths.h"
#include "store/stop_program.h"

namespace xfer::ncs {

namespace {

// The row of the company of extension `named` in the list of `folder`. Throws UsageError when
// none is named (the companies are listed) or when the folder has no such company.
std::vector<int> ChosenCompany(const std::string& folder, const std::vector<std::string>& named) {
  // The companies are the files named "AHDC5." plus an extension in the folder; a folder reported
  // as not valid stops the program.
  const CompanyFileListing listing = FilesStartingWith(folder, "AHDC5.");
  if (listing.message == kFolderNotValid)
    throw StopProgram(std::string(kFolderNotValid) + ": " + folder);
  const std::vector<std::string> rows = NcsListRows(folder);
  std::string companies;
  // The list of companies for the error texts is built only when the listing came back without a
  // message.
  if (listing.message.empty()) {
    for (const std::string& row : rows) companies += "\n  " + row;
  }
  if (named.empty()) {
    // With no --company given and the listing carrying a message, an empty pick is returned rather
    // than an error.
    if (!listing.message.empty()) return {};  // the run says "Elegir empresa a convertir"
    throw UsageError("choose the company to convert with --company EXT; the companies of " +
                     folder + ":" + companies);
  }
  // Only one extension may be named: two or more are a usage error.
  if (named.size() > 1) throw UsageError("--company: one company is converted per run");
  // Rows are matched by SameName, and the index of the first match is the pick; when the listing
  // has a message, no row is searched and the error below follows.
  for (std::size_t i = 0; listing.message.empty() && i < rows.size(); ++i) {
    if (SameName(rows[i], named.front())) return {static_cast<int>(i)};
  }
  // For example, "--company 007" in a folder whose listing gave rows "001" and "002" names those
  // two rows after "whose companies are:".
  throw UsageError("--company " + named.front() + ": no such company in " + folder +
                   (companies.empty() ? std::string(", which holds none")
                                      : ", whose companies are:" + companies));
}

}  // namespace

Converter Describe() {
  Converter converter;
  converter.name = "ncs";
  converter.package = "NCS Director 7.8";
  converter.summary =
      "Converts one NCS Director company into Tabulon companies N and N+1 (its two fiscal years)";
  converter.title = "Conversión NCS Director 7.8";
  // The four boxes give the folder, the two company codes and the first fiscal year, each also
  // settable from the command line; only the folder box is a source path.
  converter.boxes = {
      {.key = "folder",
       .caption = "Directorio NCS",
       .value = "c:\\ncs",
       .browse = Browse{.title = "Directorio NCS", .folder = true},
       .option = {.name = "--source",
                  .help = "the NCS folder, holding the AHDC1, AHDC5 and AHDC6 files",
                  .placeholder = "DIR",
                  .fallback = "c:\\ncs",
                  .source_path = true}},
      {.key = "code",
       .caption = "Numero Empresa:",
       .max_length = 2,
       .option = {.name = "--code",
                  .help = "code N of the first year (\"00\" becomes \"99\"); empty: the last two "
                          "characters of the extension",
                  .placeholder = "CC",
                  .fallback = ""}},
      {.key = "second_code",
       .caption = "Numero Empresa N+1:",
       .max_length = 2,
       .option = {.name = "--second-code",
                  .help = "code N+1 of the second year; empty: the number after the last two "
                          "characters of the extension",
                  .placeholder = "CC",
                  .fallback = ""}},
      {.key = "year",
       .caption = "Año:",
       .value = "96",
       .max_length = 2,
       .option = {.name = "--year",
                  .help = "the first fiscal year, two digits",
                  .placeholder = "YY",
                  .fallback = "96"}}};
  // The company list is sorted, allows a single choice and follows the folder box. It is filled
  // from NcsListRows of that folder, and --company is resolved through ChosenCompany.
  converter.list = ChoiceList{
      .caption = std::string(kCompanyListTitle),
      .several = false,
      .sorted = true,
      .follows = "folder",
      .fill = [](UserPort&,
                 const FormValues& values) { return NcsListRows(values.Text("folder")); },
      .option = {.name = "--company",
                 .help = "the extension of the company to convert (the three characters after "
                         "\"AHDC5.\"); without it, the companies are listed",
                 .placeholder = "EXT"},
      .pick =
          [](const FormValues& values, const std::vector<std::string>& named) {
            return ChosenCompany(values.Text("folder"), named);
          }};
  converter.tabulon_caption = "Directorio Tabulon";
  converter.status_rows = {StatusRow::kCompany, StatusRow::kFile, StatusRow::kRecords};
  converter.start_caption = "Comenzar conversión";
  converter.trademark = "NCS DIRECTOR es marca registrada de New Center System, S.A.";
  // The program ends once a conversion has run.
  converter.ends_after_conversion = true;
  // Passes folder, code, second_code and year in that order into RunNcs's request.
  converter.run = [](StoreContext& context, const FormValues& values) {
    return RunNcs(context, {values.Text("folder"), values.Text("code"), values.Text("second_code"),
                            values.Text("year")});
  };
  converter.probe = ProbeNcs;
  return converter;
}

}  // namespace xfer::ncs
