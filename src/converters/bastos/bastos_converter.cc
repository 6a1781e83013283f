// The Bastos converter as the window, the command line and `xfer list` know it.
#include "converters/bastos/bastos_run.h"
#include "frame/converter.h"
#include "frame/one_company_form.h"

namespace xfer::bastos {

// Describes the converter for the dialog and the command line. Nothing is converted here; the work
// happens only when `run` is called.
Converter Describe() {
  Converter converter;
  converter.name = "bastos";
  converter.package = "Bastos";
  converter.summary = "Converts a Bastos company into Tabulon companies, one per calendar year";
  converter.footer =
      "The dialog rows are keyed by the year's two digits: --code 95=50 --name 95=\"Bastos 95\" "
      "makes the lines of 1995 company 50, named \"Bastos 95\".";
  converter.title = "Conversión BASTOS";
  // The box keys "master", "journal" and "chart" are the names that the run lambda reads back
  // through values.Text.
  converter.boxes = {
      SourceFileBox(
          "master", "Fichero Maestro ", "C:\\SOCIEDAD\\K000MAY",
          {.name = "--master", .help = "the master file of subaccounts (K000MAY)"},
          PathBrowse("master", "Buscar Fichero Maestro",
                     "Fichero Maestro (????may)|????may|Otros Archivos (*.*)|*.*", "????may")),
      SourceFileBox("journal", "Fichero de Moviemientos", "C:\\SOCIEDAD\\K000DIA",
                    {.name = "--journal",
                     .help = "the journal (K000DIA); the concepts file CONCEPTO lies beside it"},
                    PathBrowse("journal", "Buscar Fichero de Diario",
                               "Diario (????dia)|????dia|Otros Archivos (*.*)|*.*", "????dia")),
      SourceFileBox(
          "chart", "Plan Contable", "C:\\SOCIEDAD\\PLAN-CTA",
          {.name = "--chart", .help = "the chart of accounts (PLAN-CTA)"},
          PathBrowse("chart", "Buscar Plan de Cuentas",
                     "Plan Contable (plan-cta)|plan-cta|Otros Archivos (*.*)|*.*", "plan-cta"))};
  // The tick's caption is kConceptsCaption, the same text that ConvertBastos passes to port.Option
  // to decide whether to write the concept list.
  converter.ticks = {{.caption = std::string(kConceptsCaption),
                      .option = {.name = "--convert-concepts",
                                 .help = "also write the concept list concepto.QXg into the "
                                         "Tabulon program folder"}}};
  converter.tabulon_caption = "Destino Tabulon";
  converter.start_caption = "Comenzar Conversión";
  converter.exit_caption = "Salir";
  converter.trademark = "Bastos es marca registrada ";
  // Both codes and names are prompted for. The footer's "95=" keys match the two-digit row keys
  // built by CompanyRows.
  converter.prompts_codes = true;
  converter.prompts_names = true;
  // The three texts are handed to BastosFiles as an aggregate in its member order: master,
  // journal, chart. Reordering either the struct's members or this list would swap the files.
  converter.run = [](StoreContext& context, const FormValues& values) {
    return ConvertBastos(context,
                         {values.Text("master"), values.Text("journal"), values.Text("chart")});
  };
  return converter;
}

}  // namespace xfer::bastos
