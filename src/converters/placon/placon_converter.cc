// The PLACON EXTRA converter as the window, the command line and `xfer list` know it.
#include "converters/placon/placon_probe.h"
#include "converters/placon/placon_run.h"
#include "frame/one_company_form.h"

namespace xfer::placon {

namespace {

// Each file box has a browse button of its own, which puts the chosen file into its box.
Browse FileBrowse(std::string title, std::string key) {
  // The filter shows only .dat files; the key names the box that receives the chosen path.
  return PathBrowse(std::move(key), std::move(title), "Fichas de datos de PLACON (*.dat)|*.dat",
                    "*.dat");
}

}  // namespace

// Builds the converter's description: its names and summary, a one-company form with three file
// boxes, the run that reads those boxes, and the folder probe.
Converter Describe() {
  Converter converter;
  converter.name = "placon";
  converter.package = "PLACON EXTRA";
  converter.summary = "Converts a PLACON EXTRA company into one Tabulon company";
  // Each box gives its key, caption, default path, command-line option and browse button. The
  // concepts box has an empty fallback, so it may be left blank.
  DescribeOneCompanyForm(
      converter,
      {.title = "Conversión PLACON EXTRA",
       .files = {SourceFileBox("master", "Archivo Maestro ", "C:\\LISTADOS\\PLACON1.DAT",
                               {.name = "--master", .help = "the master file (PLACON1.DAT)"},
                               FileBrowse("Buscar Fichero Maestro", "master")),
                 SourceFileBox("journal", "Archivo de Moviemientos", "C:\\LISTADOS\\ASIENT1.DAT",
                               {.name = "--journal", .help = "the journal (ASIENT1.DAT)"},
                               FileBrowse("Buscar Fichero de Movimientos", "journal")),
                 SourceFileBox("concepts", "Archivo de Conceptos", "C:\\LISTADOS\\CONCEP1.DAT",
                               {.name = "--concepts-file",
                                .help = "the concepts file (CONCEP1.DAT); without it, lines "
                                        "keep their own texts",
                                .fallback = ""},
                               FileBrowse("Buscar Fichero de Cartera", "concepts"))},
       .code_caption = "Empresa Tabulon",
       .name_value = "Empresa PLACON EXTRA",
       .tabulon_caption = "Destino Tabulon",
       .trademark = "PLACON EXTRA es marca registrada de LINNEO SOFTWARE"});
  // The boxes are read by the same keys the boxes declare and passed in master, journal, concepts
  // order, which is the order of PlaconFiles.
  converter.run = [](StoreContext& context, const FormValues& values) {
    return ConvertPlacon(context, values,
                         {values.Text("master"), values.Text("journal"), values.Text("concepts")});
  };
  // The probe lets a folder be recognised and turned into the master, journal and concepts
  // options.
  converter.probe = ProbePlacon;
  return converter;
}

}  // namespace xfer::placon
