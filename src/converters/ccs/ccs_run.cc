/*
 * Runs the CCS converter. It checks the export, then settles the abbreviation, year and name from
 * the request or else from the file. It creates a new company through NewWriterCompany and reads
 * the whole export twice with ReadNodes, first for the accounts and then for the journal. Both
 * passes feed one CompanyWriter, which is opened on the new header file before them and closed
 * after them inside the run's guard.
 */
#include "converters/ccs/ccs_run.h"

#include <cmath>

#include "converters/ccs/ccs_export.h"
#include "frame/conversion_run.h"
#include "frame/writer_company.h"
#include "store/codecs.h"
#include "store/company_writer.h"
#include "store/stop_program.h"

namespace xfer::ccs {

namespace {

constexpr std::string_view kNotAnExport =
    "No parece ser una base de datos de CCS... Consulte con RMX";

// The entry date for the writer: "dd/mm/yy" from the stored YYMMDD, or the day-first text as the
// export has it.
std::string EntryDate(const std::string& date) {
  // Six characters are taken as the stored YYMMDD and converted by DateText with "/" and the pivot
  // "60", the same pivot CcsProfile sets. Any other length is passed on unchanged.
  return date.size() == 6 ? DateText(date, '/', "60") : date;
}

std::string EntryNumber(const std::string& text) {
  // The sign is dropped and the fraction truncated before padding to width 6: "-12.7" becomes 12
  // first.
  return ZeroPadded(static_cast<std::int64_t>(std::fabs(LeadingNumber(text))), 6);
}

void ConvertAccounts(SourceFile& file, StoreContext& ctx, CompanyWriter& writer,
                     const std::string& abbreviation) {
  ctx.port.SetStatus("Plan Contable");
  ctx.port.Gauge(-1);
  ReadNodes(
      file,
      [&](std::string_view text) {
        // Journal lines start with the abbreviation. When the abbreviation itself begins with
        // "CON", the second test keeps those lines out of the chart.
        if (text.substr(0, 3) != "CON" || text.substr(0, abbreviation.size()) == abbreviation)
          return;
        const CcsNode node = ParseNode(text);
        const std::string& code = node.Key(1);
        if (code.empty()) return;
        // Codes of up to five characters take their length as the level, so "430" gives "3".
        // Longer codes are subaccounts and get level "0".
        const std::string level = code.size() > 5 ? "0" : std::to_string(code.size());
        writer.AddAccount(code, node.Value(0), level);
      },
      &ctx.port);
}

void ConvertJournal(SourceFile& file, StoreContext& ctx, CompanyWriter& writer,
                    const std::string& abbreviation) {
  ctx.port.SetStatus("Diario");
  ctx.port.Gauge(-1);
  const std::int64_t nodes = ReadNodes(
      file,
      [&](std::string_view text) {
        if (text.substr(0, abbreviation.size()) != abbreviation) return;
        const CcsLine line = LineOf(ParseNode(text));
        // A date with no leading number, such as a blank one, drops the whole node, counterpart
        // included.
        if (LeadingNumber(line.date) == 0) return;
        writer.SetEntryDate(EntryDate(line.date));
        writer.SetEntryNumber(EntryNumber(line.entry));
        // Side 1 is debit and 2 is credit. A counterpart account whose leading number is positive
        // gets the same amount on side 3 - side, so each node yields an opposite pair.
        const int side = line.credit ? 2 : 1;
        AddSourceLine(writer, line.account, line.text, side, line.amount, line.document);
        if (LeadingNumber(line.counterpart) > 0) {
          AddSourceLine(writer, line.counterpart, line.text, 3 - side, line.amount, line.document);
        }
        // Each node is committed on its own, after its date and number have been set and its lines
        // added.
        writer.Commit();
      },
      &ctx.port);
  // The tally counts every node that ReadNodes handed on, the title and the accounts included, not
  // only the journal lines converted.
  writer.tally().Read(file.path().filename().string(), nodes);
}

}  // namespace

ProgramProfile CcsProfile() {
  ProgramProfile profile;
  profile.date_pivot = "60";
  return profile;
}

RunOutcome RunCcs(StoreContext& ctx, const CcsRequest& request) {
  if (request.source.empty()) throw StopProgram("Elegir empresa", Icon::kWarning);
  SourceFile file(request.source);
  if (!file.exists()) {
    throw StopProgram("Elegir empresa\nNo existe el fichero " + request.source, Icon::kWarning);
  }
  // LooksLikeExport is checked before ReadTitle, so a file without any "^" in its first window
  // stops with the CCS message.
  if (!LooksLikeExport(file)) throw StopProgram(std::string(kNotAnExport));
  const CcsTitle title = ReadTitle(file);
  const std::string abbreviation =
      request.abbreviation.empty() ? title.abbreviation : request.abbreviation;
  if (abbreviation.empty()) {
    throw UsageError("the title of " + request.source +
                     " names no company abbreviation (\"Datos Empresa\"): give --abbrev");
  }
  const std::string year = request.year.empty() ? title.year : request.year;
  std::string name = request.name;
  if (name.empty()) name = CompanyName(file, abbreviation);
  if (name.empty()) name = abbreviation;

  ConversionRun run(ctx);
  const auto company = NewWriterCompany(ctx, name, [&](HeaderRecord& header) {
    header.SetFirstMonth(Today().month);
    header.SetText(HeaderField::kFiscalYear, year);
  });
  // NewWriterCompany yields nothing when no company code is free, and the run then closes without
  // reading the export.
  if (!company) return run.CloseEmpty("Empresa no convertida: no queda ningún código libre");
  run.Started({abbreviation, company->code, company->header_file});
  run.Guarded([&] {
    CompanyWriter writer(ctx, 2);
    writer.OpenCompany(company->header_file);
    // The accounts pass must come before the journal, and both must come between OpenCompany and
    // CloseCompany on the same writer.
    ConvertAccounts(file, ctx, writer, abbreviation);
    ConvertJournal(file, ctx, writer, abbreviation);
    ctx.port.Gauge(-1);
    writer.CloseCompany();
    run.Finished(company->code, writer.tally());
  });
  return run.Close(
      "Processo finalizado\nAl entrar en la empresa por primera vez debe ajustar las cuentas del "
      "plan contable en la configuración y efectuar un análisis de la estructura del plan");
}

}  // namespace xfer::ccs
