/*
 * Converts one fiscal year of an Access database into a new Tabulon company. RunAbacor2000 gathers
 * the year and the three choices from the port into an AbacorRequest. ConvertAbacor2000 then
 * creates the company with its header and, inside run.Guarded, opens a company writer that writes
 * the chart, the journal and the VAT lines before the company is closed. The writer's tally feeds
 * the run's report.
 */
#include "converters/abacor2000/abacor2000_run.h"

#include "converters/abacor2000/abacor2000_source.h"
#include "frame/conversion_run.h"
#include "frame/writer_company.h"
#include "store/codecs.h"
#include "store/company_writer.h"
#include "store/text_encoding.h"

namespace xfer::abacor2000 {

namespace {

void ConvertChart(StoreContext& ctx, const AccessDatabase& database, CompanyWriter& writer) {
  ctx.port.SetStatus("Plan Contable");
  const std::int64_t rows =
      ForEachRow(database, "Plan_Cuentas", ctx.port, [&](const AccessTable& row) {
        writer.AddAccount(TextOf(row.Value(0)), TextOf(row.Value(1)), TextOf(row.Value(2)));
      });
  // ForEachRow gives -1 for a missing table; it is counted as 0 rows read.
  writer.tally().Read("Plan_Cuentas", rows < 0 ? 0 : rows);
}

// The journal lines of the year: a row with a debit and a credit gives two lines.
void ConvertJournal(StoreContext& ctx, const AccessDatabase& database, CompanyWriter& writer,
                    const std::string& year) {
  ctx.port.SetStatus("Diario/Extractos");
  // The last two digits of the year: "2001" gives "01".
  const std::string year_digits = year.size() >= 2 ? year.substr(year.size() - 2) : year;
  const std::int64_t rows = ForEachRow(database, "Apuntes", ctx.port, [&](const AccessTable& row) {
    const std::string date = DayText(row.Value(4));
    // DayText ends in the four-digit year, so a row dated "15/03/2001" is kept for "2001" and
    // "15/03/2002" is dropped; a Null date gives "" and is dropped too.
    if (date.size() < 2 || date.substr(date.size() - 2) != year_digits) return;
    writer.SetEntryDate(date);
    writer.SetEntryNumber(EntryText(row.Value(1)));
    const double debit = row.Value(6).Number();
    const double credit = row.Value(7).Number();
    const std::string account = TextOf(row.Value(3));
    const std::string text = TextOf(row.Value(5));
    const std::string document = TextOf(row.Value(8));
    // Each line sets the three extras again before AddSourceLine, so both lines of a row carry
    // them.
    const auto line = [&](int side, double amount) {
      writer.SetLineExtraA(TextOf(row.Value(9)));
      writer.SetLineExtraB(TextOf(row.Value(10)));
      writer.SetLineExtraC(row.Value(11).Number());
      AddSourceLine(writer, account, text, side, amount, document);
    };
    // Side 1 is the debit, 2 the credit. Debit 50 with credit 0 gives one debit line, both
    // non-zero give two, and a row of zeros still gives one credit line of 0.
    if (debit != 0) line(1, debit);
    if (credit != 0 || debit == 0) line(2, credit);
    // One commit per row, after all of its lines.
    writer.Commit();
  });
  writer.tally().Read("Apuntes", rows < 0 ? 0 : rows);
}

// "2001 EMPRESA" for the year 2001 of "EMPRESA.mdb": the file name without its last four
// characters.
std::string CompanyName(const std::filesystem::path& database, const std::string& year) {
  std::string file = Utf8ToCp1252(database.filename().string());
  // Drops the last four characters, as in ".mdb". A name of four characters or fewer leaves "2001
  // ".
  file.resize(file.size() > 4 ? file.size() - 4 : 0);
  return year + " " + file;
}

}  // namespace

RunOutcome RunAbacor2000(StoreContext& ctx, const std::filesystem::path& database) {
  const std::string path = database.string();
  // The same guard as the year list: no path, or a pattern.
  if (path.empty() || path.find('*') != std::string::npos) return RunOutcome{};
  const std::vector<std::string> years = ListYears(database);
  AbacorRequest request{database, {}, {}};
  const std::vector<int> chosen = ctx.port.Choose(kYearsCaption, years, false);
  // An out-of-range or empty choice leaves the year empty, and ConvertAbacor2000 then tells the
  // user and converts nothing.
  if (!chosen.empty() && chosen[0] >= 0 && chosen[0] < static_cast<int>(years.size())) {
    request.year = years[static_cast<std::size_t>(chosen[0])];
  }
  request.vat.igic = ctx.port.Option(kIgicCaption, false);
  request.vat.copy_vat_types = ctx.port.Option(kCopyTypesCaption, false);
  request.vat.by_type = ctx.port.Option(kByTypeCaption, false);
  return ConvertAbacor2000(ctx, request);
}

RunOutcome ConvertAbacor2000(StoreContext& ctx, const AbacorRequest& request) {
  ConversionRun run(ctx);
  if (request.year.empty()) {
    ctx.port.Tell("Debe elegir un año de la lista para convertirlo", "", Icon::kInformation);
    return run.outcome();
  }
  const AccessDatabase database(request.database);
  const auto company =
      NewWriterCompany(ctx, CompanyName(request.database, request.year), [&](HeaderRecord& header) {
        header.SetText(HeaderField::kLevelLengths, "1234 ");
        header.SetText(HeaderField::kAccountLength, "0010");
        header.SetText(HeaderField::kFirstMonth, "01");
        // The header holds the year's last two digits: "2001" gives "01".
        header.SetText(HeaderField::kFiscalYear, request.year.size() >= 2
                                                     ? request.year.substr(request.year.size() - 2)
                                                     : request.year);
      });
  // NewWriterCompany gives nothing when the data folder has no free code left.
  if (!company) return run.CloseEmpty("Empresa no convertida: no queda ningún código libre");
  run.Started({request.year, company->code, company->header_file, request.database.string()});
  run.Guarded([&] {
    CompanyWriter writer(ctx, 1);
    writer.OpenCompany(company->header_file);
    ConvertChart(ctx, database, writer);
    ConvertJournal(ctx, database, writer, request.year);
    ConvertVat(ctx, database, writer, request.year, request.vat);
    writer.CloseCompany();
    run.Finished(company->code, writer.tally());
  });
  return run.Close("Conversion terminada");
}

}  // namespace xfer::abacor2000
