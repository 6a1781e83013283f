/*
 * Builds the one-company window's boxes and runs its conversion. DescribeOneCompanyForm lays out
 * the file boxes, then the code box and the name box. ConvertOneCompany reads those boxes back by
 * kCodeBox and kNameBox, picks the code and asks before overwriting. It then builds the company
 * with the converter's passes inside the run's guard.
 */
#include "frame/one_company_form.h"

#include "frame/conversion_run.h"
#include "platform/text_trim.h"
#include "store/company.h"
#include "store/text_encoding.h"

namespace xfer {

namespace {

bool TwoDigits(std::string_view code) {
  return code.size() == 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9';
}

// The company code the run writes: the code box, or the first free code; empty when none is free
// (the user has been told).
std::string CodeToWrite(StoreContext& context, const std::string& typed) {
  // Blanks around the code are ignored; empty, "0" and "00" ask for the first free code, which is
  // empty when none is free.
  const std::string_view code = TrimBlanks(typed);
  if (code.empty() || code == "00" || code == "0") return FreeCompanyCode(context);
  // "5", "100" or "A1" is refused here, before anything is confirmed or written.
  if (!TwoDigits(code)) {
    throw UsageError("the company code \"" + typed + "\" is not two digits from 01 to 99");
  }
  return std::string(code);
}

}  // namespace

void DescribeOneCompanyForm(Converter& converter, OneCompanyForm form) {
  converter.title = std::move(form.title);
  converter.boxes = std::move(form.files);
  converter.boxes.push_back(CompanyCodeBox(std::move(form.code_caption)));
  converter.boxes.push_back({.key = std::string(kNameBox),
                             .caption = "Nombre",
                             .value = form.name_value,
                             .option = {.name = "--name",
                                        .help = "the company name, which names its header file",
                                        .placeholder = "NAME",
                                        .fallback = form.name_value}});
  converter.tabulon_caption = std::move(form.tabulon_caption);
  converter.start_caption = "Comenzar Conversión";
  converter.exit_caption = "Salir";
  converter.trademark = std::move(form.trademark);
  converter.ends_after_conversion = false;
}

Box CompanyCodeBox(std::string caption) {
  return {.key = std::string(kCodeBox),
          .caption = std::move(caption),
          .max_length = 2,
          .option = {.name = "--code",
                     .help = "the Tabulon company code, two digits; empty: the first code of the "
                             "data folder no company uses",
                     .placeholder = "CC",
                     .fallback = ""}};
}

Box SourceFileBox(std::string key, std::string caption, std::string value, Option option,
                  std::optional<Browse> browse) {
  // Marks the option as naming a source path; the placeholder and fallback are filled only when
  // the caller left them empty, so the option defaults to the box's text at load.
  option.source_path = true;
  if (option.placeholder.empty()) option.placeholder = "PATH";
  if (!option.fallback) option.fallback = value;
  return {.key = std::move(key),
          .caption = std::move(caption),
          .value = std::move(value),
          .browse = std::move(browse),
          .option = std::move(option)};
}

Browse PathBrowse(std::string key, std::string title, std::string filter, std::string file_name) {
  return {.title = std::move(title),
          .filter = std::move(filter),
          .file_name = std::move(file_name),
          .chosen = [key = std::move(key)](const std::string& file, FormValues& values) {
            values.Set(key, file);
          }};
}

RunOutcome ConvertOneCompany(StoreContext& context, const FormValues& values,
                             const CompanyPasses& passes) {
  ConversionRun run(context);
  const std::string code = CodeToWrite(context, values.Text(kCodeBox));
  // An empty code or a declined overwrite ends the run before any company is built.
  if (code.empty() || !run.ConfirmCodes({code})) return run.outcome();
  // The header name is built from the Windows-1252 form of the name box, while Started reports the
  // UTF-8 text.
  const std::string name = Utf8ToCp1252(values.Text(kNameBox));
  std::int64_t written = 0;
  run.Guarded([&] {
    // The company is built before Started so that its header file can be reported.
    CompanyBuild company(context, code, HeaderBase(context, name));
    run.Started({values.Text(kNameBox), code, company.header_file()});
    written = passes(company);
    // Finish follows every pass, so it works on the filled tables.
    company.Finish("Recalculo apuntes");
    run.Finished(company);
  });
  // When the passes wrote no record, the run closes with the empty-company warning instead of the
  // normal close.
  if (written == 0) {
    return run.CloseEmpty("No se ha convertido ningún dato: las fuentes no tienen registros.\n"
                          "Empresa vacía: " + code);
  }
  return run.Close("Conversión terminada");
}

}  // namespace xfer
