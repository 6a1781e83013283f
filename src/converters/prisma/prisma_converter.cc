// The PRISMA G/3 converter as the window, the command line and `xfer list` know it.
#include "converters/prisma/prisma_probe.h"
#include "converters/prisma/prisma_run.h"
#include "frame/one_company_form.h"

namespace xfer::prisma {

namespace {

// Default folder for every file box's preset path, and the fallback of each sibling option when
// --master is empty.
constexpr const char* kDefaultFolder = "C:\\APPS\\G3\\wg92\\";

// A file of the master file's folder: what the browse puts into the box of `file_name`.
Option SiblingFile(std::string name, std::string help, std::string file_name) {
  // The option's value, when not given, is derived from --master as FolderOf(master) followed
  // directly by `file_name`. With no master text the derive gives nothing and the fallback applies
  // instead, which is kDefaultFolder followed by `file_name`.
  return {.name = std::move(name),
          .help = std::move(help) + " (default: " + file_name + " beside --master)",
          .fallback = kDefaultFolder + file_name,
          .derive = [file_name](const FormValues& values) -> std::optional<std::string> {
            const std::string master = values.Text("master");
            if (master.empty()) return std::nullopt;
            return FolderOf(master) + file_name;
          }};
}

}  // namespace

// Fills the converter's identity, a one-company form with four file boxes, the run and the probe.
// The command line, the window and `xfer list` all read this one description.
Converter Describe() {
  Converter converter;
  converter.name = "prisma";
  converter.package = "PRISMA G/3";
  converter.summary = "Converts a PRISMA G/3 company into one Tabulon company";
  const std::string folder = kDefaultFolder;
  DescribeOneCompanyForm(
      converter,
      {.title = "Conversión PRISMA G/3",
       .files = {SourceFileBox("master", "Fichero Maestro ", folder + "CMAESTRO.DAT",
                               {.name = "--master", .help = "the master file, CMAESTRO.DAT"},
                               Browse{.title = "Buscar Fichero Maestro",
                                      .filter = "Fichas de datos de PRISMA (*.dat)|*.dat",
                                      .file_name = "*.DAT",
                                      .chosen =
                                          [](const std::string& file, FormValues& values) {
                                            // Browsing for any .DAT file resets all four boxes to
                                            // the standard names in that file's folder. The chosen
                                            // file's own name is not kept unless it is
                                            // CMAESTRO.DAT.
                                            const std::string chosen = FolderOf(file);
                                            values.Set("master", chosen + "CMAESTRO.DAT");
                                            values.Set("journal", chosen + "CHISTO.DAT");
                                            values.Set("bills", chosen + "CCARTERA.DAT");
                                            values.Set("vat", chosen + "CREGFIVA.DAT");
                                          }}),
                 SourceFileBox("journal", "Fichero de Moviemientos", folder + "CHISTO.DAT",
                               SiblingFile("--journal", "the journal history", "CHISTO.DAT")),
                 SourceFileBox("bills", "Fichero de Cartera", folder + "CCARTERA.DAT",
                               SiblingFile("--bills", "the bills portfolio; \"\": no bills",
                                           "CCARTERA.DAT")),
                 SourceFileBox("vat", "Fichero de Libro Iva", folder + "CREGFIVA.DAT",
                               SiblingFile("--vat", "the VAT book; \"\": no VAT book",
                                           "CREGFIVA.DAT"))},
       .code_caption = "Empresa Tabulon",
       .name_value = "Empresa PRISMA",
       .tabulon_caption = "Destino Tabulon",
       .trademark = "PRISMA G/3 es marca registrada de PRISMA SOFT S.A."});
  // The paths are read from the form when the run starts, so later browsing or typing is picked
  // up. Empty bills or VAT boxes reach ConvertPrisma as empty strings.
  converter.run = [](StoreContext& context, const FormValues& values) {
    return ConvertPrisma(context, values,
                         {values.Text("master"), values.Text("journal"), values.Text("bills"),
                          values.Text("vat")});
  };
  // The probe looks only for CMAESTRO.DAT and CHISTO.DAT.
  converter.probe = ProbePrisma;
  return converter;
}

}  // namespace xfer::prisma
