// The Microfusión converter as the window, the command line and `xfer list` know it.
#include "converters/microfusion/microfusion_probe.h"
#include "converters/microfusion/microfusion_files.h"
#include "converters/microfusion/microfusion_run.h"
#include "frame/one_company_form.h"

namespace xfer::microfusion {

namespace {

// The journal or VAT path of the chart box, as the browse fills it.
Option DerivedExport(std::string name, std::string help, char letter, std::string fallback) {
  // Builds an Option that derives its value from the chart box. A chart of
  // "C:\mf\conta\mfbl5p00.sdf" with letter 'd' gives "C:\mf\conta\mfbl5d00.sdf". An empty chart
  // box derives nothing, and the fallback path is kept beside it.
  return {.name = std::move(name),
          .help = std::move(help),
          .fallback = std::move(fallback),
          .derive = [letter](const FormValues& values) -> std::optional<std::string> {
            const std::string chart = values.Text("chart");
            // With no chart path there is nothing to derive a sibling from.
            if (chart.empty()) return std::nullopt;
            return SiblingExport(chart, letter);
          }};
}

}  // namespace

// Describes the converter as a one-company form with three source boxes (chart, journal and VAT
// book) and a probe. The form's values are handed to ConvertMicrofusion when the run starts.
Converter Describe() {
  Converter converter;
  converter.name = "microfusion";
  converter.package = "Microfusión Contabilidad Estandar";
  converter.summary = "Converts a Microfusión company, from its chart, journal and VAT book "
                      "exports, into one Tabulon company";
  DescribeOneCompanyForm(
      converter,
      {.title = "Conversión Microfusión Contabilidad Estandar",
       .files =
           {SourceFileBox(
                "chart", "Archivo del Plan Contable", "C:\\mf\\conta\\mfbl5p00.sdf",
                {.name = "--chart", .help = "the chart export (mfbl5p00.sdf)"},
                Browse{.title = "Buscar Fichero Maestro",
                 .filter = "Fichas de datos de Microfusión (*.dat)|*.dat",
                 .file_name = "*.SDF",
                 .start_folder = "C:\\MF\\CONTA",
                 .chosen =
                     [](const std::string& file, FormValues& values) {
                       // Picking a chart in the browse dialog also overwrites the journal and VAT
                       // boxes with its siblings, so a journal or VAT path chosen earlier is
                       // replaced.
                       values.Set("chart", file);
                       values.Set("journal", SiblingExport(file, 'd'));
                       values.Set("vat", SiblingExport(file, 'i'));
                     }}),
            SourceFileBox("journal", "Archivo de Moviemientos", "C:\\mf\\conta\\mfbl5d00.sdf",
                          DerivedExport("--journal",
                                     "the journal export (default: the --chart path with the "
                                     "seventh character from the end made \"d\")",
                                     'd', "C:\\mf\\conta\\mfbl5d00.sdf")),
            SourceFileBox("vat", "Archivo de Libro Iva", "C:\\mf\\conta\\mfbl5i00.sdf",
                          DerivedExport("--vat",
                                     "the VAT book export (default: the --chart path with the "
                                     "seventh character from the end made \"i\"); \"\": no VAT "
                                     "book",
                                     'i', "C:\\mf\\conta\\mfbl5i00.sdf"))},
       .code_caption = "Empresa Abacor",
       .name_value = "Empresa Microfusion",
       .tabulon_caption = "Destino Abacor",
       .trademark = "Microfusión Contabilidad Estandar es marca registrada de Microfusión "
                    "Informática S.A."});
  // Passes the three box texts in the field order of MicrofusionFiles: chart, journal, VAT. A VAT
  // box left empty means the company gets no VAT book.
  converter.run = [](StoreContext& context, const FormValues& values) {
    return ConvertMicrofusion(context, values,
                              {values.Text("chart"), values.Text("journal"), values.Text("vat")});
  };
  // The probe lets a folder be recognised as holding Microfusión exports before any box is filled.
  converter.probe = ProbeMicrofusion;
  return converter;
}

}  // namespace xfer::microfusion
