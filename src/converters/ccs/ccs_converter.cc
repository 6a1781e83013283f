// The CCS converter as the window, the command line and `xfer list` know it.
#include "converters/ccs/ccs_probe.h"
#include "converters/ccs/ccs_export.h"
#include "converters/ccs/ccs_run.h"
#include "frame/converter.h"

namespace xfer::ccs {

// The keys of these boxes are the ones read by the run lambda below; the request there is filled
// in the order source, abbrev, name, year.
Converter Describe() {
  Converter converter;
  converter.name = "ccs";
  converter.package = "CCS";
  converter.summary = "Converts a CCS text export into a Tabulon company";
  converter.profile = CcsProfile();
  converter.title = "xfer24";
  converter.boxes = {
      {.key = "source",
       .caption = "Empresa Fuente",
       .browse = Browse{.button = "?",
                        .chosen =
                            [](const std::string& chosen, FormValues& values) {
                              SourceFile file(chosen);
                              // A missing file, or a path holding '*' as a pattern does, leaves
                              // every box unchanged.
                              if (!file.exists() || chosen.find('*') != std::string::npos) return;
                              values.Set("source", chosen);
                              // The abbreviation and year come from the title in the file's first
                              // bytes, while the name needs a full pass over the file's nodes.
                              const CcsTitle title = ReadTitle(file);
                              values.Set("abbrev", title.abbreviation);
                              values.Set("year", title.year);
                              const std::string name = CompanyName(file, title.abbreviation);
                              // When no company node matches the abbreviation, the abbreviation
                              // itself serves as the name, as the --name help describes.
                              values.Set("name", name.empty() ? title.abbreviation : name);
                            }},
       .option = {.name = "--source",
                  .help = "the CCS text export",
                  .placeholder = "FILE",
                  .fallback = "",
                  .source_path = true}},
      {.key = "abbrev",
       .caption = "Abreviatura",
       .max_length = 4,
       .option = {.name = "--abbrev",
                  .help = "the company's abbreviation, which starts its journal nodes; "
                          "default: from the file's title",
                  .placeholder = "ABBR",
                  .fallback = ""}},
      {.key = "name",
       .caption = "Nombre",
       .option = {.name = "--name",
                  .help = "the company name (header file name); default: the company node's "
                          "name, else the abbreviation",
                  .placeholder = "NAME",
                  .fallback = ""}},
      {.key = "year",
       .caption = "Año",
       .max_length = 2,
       .option = {.name = "--year",
                  .help = "the fiscal year, two digits; default: from the file's title",
                  .placeholder = "YY",
                  .fallback = ""}},
  };
  converter.start_caption = "Comenzar Conversión";
  converter.exit_caption = "Cancelar";
  converter.trademark = "CCS es marca registrada de su propietario";
  converter.ends_after_conversion = true;
  converter.run = [](StoreContext& context, const FormValues& values) {
    // Braces fill RunCcs's request by position, so the order of these four texts must follow that
    // of its fields.
    return RunCcs(context, {values.Text("source"), values.Text("abbrev"), values.Text("name"),
                            values.Text("year")});
  };
  // ProbeCcs decides whether a chosen file looks like a CCS export.
  converter.probe = ProbeCcs;
  return converter;
}

}  // namespace xfer::ccs
