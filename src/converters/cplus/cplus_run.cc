/*
 * Converts a C Plus folder. EMPRESA.dat first gives the company name and the fiscal year. Then,
 * inside ConvertOneCompany, the chart, journal and CTA_NIF files are opened as fixed-record passes
 * and converted in a fixed order. The invoices come last, because they need the chart titles kept
 * by the chart pass and the tax numbers gathered while DATOS is written, and they read the journal
 * pass a second time. ReadAccount and LineReader are the per-record callbacks the shared chart and
 * journal passes call.
 */
#include "converters/cplus/cplus_run.h"

#include "converters/cplus/cplus_files.h"
#include "converters/cplus/cplus_invoices.h"
#include "frame/chart_by_length.h"
#include "frame/chart_levels.h"
#include "frame/dbf_table.h"
#include "frame/file_pass.h"
#include "frame/journal_pass.h"
#include "frame/one_company_form.h"
#include "frame/six_digit_entry.h"
#include "frame/table_transfer.h"
#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/header_record.h"
#include "store/stop_program.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"
#include "store/text_encoding.h"

namespace xfer::cplus {

namespace {

// A chart code, blanks at its end dropped.
bool ReadAccount(std::string_view record, ChartAccount& account, std::string&) {
  const std::string_view code = chart::kCode.Of(record);
  // A record whose code holds a NUL or does not start with a digit is rejected. Returning false
  // leaves it out of PLANC.
  if (code.find('\0') != code.npos || !StartsWithDigit(code)) return false;
  account.code = TrimBlanks(code);
  // The length is taken from the untrimmed field, while the stored code is trimmed.
  account.length = CodeLength(code);
  account.title = chart::kTitle.Of(record);
  return true;
}

// Reads one journal line of the fiscal year `year`.
struct LineReader {
  int year;

  void operator()(std::string_view record, JournalLine& line) const {
    line.account = journal::kAccount.Of(record);
    // An invalid month-day gives year 0, which the shared journal pass sees on the line.
    line.date = JournalDay(journal::kMonthDay.Of(record), year);
    line.entry = SixDigitEntry(journal::kEntry.Of(record));
    line.text = LineConcept(journal::kText.Of(record));
    // "D" is the debit side and "H" the credit side.
    line.SetAmount(SideOf(record[journal::kSide.offset], 'D', 'H'),
                   DbfNumber(journal::kAmount.Of(record)));
  }
};

// tax_numbers is filled row by row as DATOS is written, so ConvertInvoices can find each account's
// Cif.
struct AccountDataResult {
  std::int64_t written = 0;
  FirstFieldByKey tax_numbers;  // Cif by DATOS's key
};

// DATOS from CTA_NIF.DAT: one record per account whose code starts with a digit.
AccountDataResult ConvertAccountData(CompanyBuild& company, FilePass& pass) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kDatos);
  const TableSlot& datos = Slot(context, fill.slot());
  // The lookup is keyed like DATOS's first key and yields the Cif field of a row.
  AccountDataResult result{0,
                           FirstFieldByKey(FirstKey(context, kDatos), datos.Logical(datos::kCif))};
  // If the pass does not begin, DATOS is closed empty and no records are tallied as read.
  if (!pass.Begin("Convertiendo DATOS (" + std::to_string(pass.total()) + " Regs.)")) {
    company.EndFill(fill);
    return result;
  }
  // Each DATOS field paired with the CTA_NIF span it is copied from.
  static constexpr std::pair<int, FieldSpan> kFields[] = {
      {datos::kCuenta, account_data::kAccount},       {datos::kNombre, account_data::kName},
      {datos::kCif, account_data::kTaxNumber},        {datos::kDomicilio, account_data::kStreet},
      {datos::kCodPostal, account_data::kPostalCode}, {datos::kPoblacion, account_data::kTown},
      {datos::kProvincia, account_data::kProvince},   {datos::kTexto1, account_data::kFurtherText}};
  std::int64_t read = 0;
  std::int64_t skipped = 0;
  result.written =
      TransferInto(company, fill, pass, [&](std::string_view record, BlockOutput& out) {
        ++read;
        // Rows whose account does not start with a digit are counted and reported after the pass,
        // not written.
        if (!StartsWithDigit(account_data::kAccount.Of(record))) {
          ++skipped;
          return;
        }
        char* row = out.NewRecord();
        for (const auto& [field, span] : kFields)
          PutField(row, datos.Logical(field), span.Of(record));
        // Added only after every field is in the row, so both the key and the Cif are set.
        result.tax_numbers.Add(row);
      });
  company.tally().Read(pass.name(), read);
  if (skipped > 0) context.report.Skip("datos de cuentas sin código numérico", skipped);
  company.CloseAll();
  return result;
}

}  // namespace

// A StopProgram from reading EMPRESA.dat becomes a row of text rather than an error.
std::vector<std::string> CPlusListRows(const std::string& folder) {
  try {
    const std::optional<CPlusCompany> company = ReadCPlusCompany(folder);
    if (!company) return {"NO HAY EMPRESAS"};
    return {Cp1252ToUtf8(company->name)};
  } catch (const StopProgram&) {
    return {"DIRECTORIO NO VALIDO"};
  }
}

RunOutcome ConvertCPlus(StoreContext& context, const FormValues& values,
                        const CPlusSource& source) {
  const std::optional<CPlusCompany> company = ReadCPlusCompany(source.folder);
  if (!company) {
    throw StopProgram(
        "No hay empresas para convertir: " + JoinPath(source.folder, kCompanyFile).string(),
        Icon::kWarning);
  }
  // A year given in the source overrides the one stored in EMPRESA.dat.
  const std::string year_text = source.year.empty() ? company->year : source.year;
  // Example: with pivot "50", "11" gives 2011 and "95" gives 1995. Anything other than two digits
  // gives 0 and stops the run here.
  const int year = FullYear(year_text, context.profile.date_pivot);
  if (year == 0) throw StopProgram("El año debe tener dos cifras: " + year_text, Icon::kWarning);
  FormValues named = values;
  const std::string_view name = TrimBlanks(company->name);
  // A blank company name falls back to "C-Plus" for the name box.
  named.Set(kNameBox, Cp1252ToUtf8(name.empty() ? "C-Plus" : name));

  return ConvertOneCompany(context, named, [&](CompanyBuild& build) {
    FilePass chart(context.port, JoinPath(source.folder, kChartFile),
                   {.record_length = kChartRecord});
    FilePass journal(context.port, JoinPath(source.folder, kJournalFile),
                     {.record_length = kJournalRecord, .skip_deleted = true});
    FilePass account_data(
        context.port, JoinPath(source.folder, kAccountDataFile),
        {.start_offset = kAccountDataHeader, .record_length = kAccountDataRecord});
    // All three files are checked before any pass is converted.
    for (const FilePass* pass : {&chart, &journal, &account_data}) {
      CheckFilePass(context.report, *pass, true);
    }
    ChartPassResult plan = ConvertChartByLength(build, chart, chart.name(), ReadAccount,
                                                /*keep_titles=*/true, ChartTitles::kAsStored);
    std::int64_t written = plan.written;
    written += ConvertJournalLines(build, journal, journal.name(), LineReader{year});
    // The header keeps the fiscal year as given and today's month, whatever the passes set.
    build.UpdateHeader([&](HeaderRecord& header) {
      header.SetFirstMonth(Today().month);
      header.SetText(HeaderField::kFiscalYear, year_text);
    });
    // DATOS must come before the invoices so its tax numbers are there to look up.
    AccountDataResult datos = ConvertAccountData(build, account_data);
    written += datos.written;
    // plan.titles is present because the chart pass was asked to keep its titles.
    written += ConvertInvoices(build, journal, year, {*plan.titles, datos.tax_numbers});
    return written;
  });
}

}  // namespace xfer::cplus
