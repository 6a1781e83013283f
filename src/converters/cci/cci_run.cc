/*
 * Converts one CCI company and year into a new Tabulon company. The chart is read into memory
 * first, because its code lengths set the level lengths written into the new company's header;
 * only then is the company created. Inside the guarded block, one CompanyWriter then writes the
 * chart with its opening entry and account data, the journal and the VAT book in that order, each
 * phase opening and closing the company itself. Journal lines with a non-numeric account and VAT
 * entries whose commit fails go to an ErrorList; when it holds any line, the run is marked for
 * review and the file is shown to the user.
 */
#include "converters/cci/cci_run.h"

#include <fstream>
#include <functional>
#include <vector>

#include "converters/cci/cci_block_stream.h"
#include "converters/cci/cci_records.h"
#include "frame/chart_levels.h"
#include "frame/conversion_run.h"
#include "frame/writer_company.h"
#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/company_writer.h"
#include "store/stop_program.h"
#include "store/text_encoding.h"

namespace xfer::cci {

namespace {

constexpr std::string_view kDefaultName = "Empresa CCI";

// The error list, made at its first line.
class ErrorList {
 public:
  // The file is opened and truncated only on the first Add, so a run without errors never creates
  // or touches it.
  explicit ErrorList(std::filesystem::path file) : file_(std::move(file)) {}

  void Add(const std::string& line) {
    if (!out_.is_open()) {
      out_.open(file_, std::ios::binary | std::ios::trunc);
      out_ << "Se han encontrado los siguientes errores:\r\n\r\n";
    }
    // Lines arrive as UTF-8 and are written as CP-1252 with CRLF endings.
    out_ << Utf8ToCp1252(line) << "\r\n";
    // RunCci checks this count to decide whether to close the file, mark the run for review and
    // show it.
    ++lines_;
  }
  std::int64_t lines() const { return lines_; }
  const std::filesystem::path& file() const { return file_; }
  void Close() { out_.close(); }

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  std::int64_t lines_ = 0;
};

// The chart, read once: it is as long as the number of accounts.
std::vector<CciAccount> ReadChart(SourceFile& file, UserPort& port) {
  std::vector<CciAccount> accounts;
  ReadBlockRecords(
      file, kChartRecord, [&](std::string_view record) { accounts.push_back(AccountOf(record)); },
      &port);
  return accounts;
}

// The levels of the chart's codes: the longest are the subaccounts.
ChartLevels LevelsOf(const std::vector<CciAccount>& accounts) {
  ChartLevels levels;
  for (const CciAccount& account : accounts) {
    // Unused records carry an empty code and must not add a level of length 0.
    if (!account.code.empty()) levels.Count(CodeLength(account.code));
  }
  return levels;
}

// Negative numbers are turned into 0 before padding.
std::string SixDigits(std::int64_t number) { return ZeroPadded(number < 0 ? 0 : number, 6); }

void ConvertChart(StoreContext& ctx, CompanyWriter& writer, const std::filesystem::path& header,
                  const std::string& chart_name, const std::vector<CciAccount>& accounts,
                  const ChartLevels& levels, const std::string& year) {
  ctx.port.SetStatus("Plan Contable");
  writer.OpenCompany(header);
  // The tally counts every chart record read, unused ones included.
  writer.tally().Read(chart_name, static_cast<std::int64_t>(accounts.size()));
  for (const CciAccount& account : accounts) {
    if (account.code.empty()) continue;
    writer.AddAccount(account.code, account.name, levels.LevelText(CodeLength(account.code)));
  }
  ctx.port.SetStatus("Apertura");
  // The opening entry is dated 1 January of the request's two-digit year, for example "01/01/96",
  // with entry number "000000".
  writer.SetEntryDate("01/01/" + year);
  writer.SetEntryNumber("000000");
  for (const CciAccount& account : accounts) {
    // Only codes of the longest length carry opening balances; with code lengths 1, 2, 3 and 8,
    // only the 8-character codes are written.
    if (CodeLength(account.code) != levels.longest()) continue;
    // Both sides when the source holds both.
    if (account.opening_debit != 0) {
      // Side 1 is the debit and side 2 the credit, as in ConvertJournal.
      AddSourceLine(writer, account.code, "APERTURA", 1, static_cast<double>(account.opening_debit),
                    "A");
    }
    if (account.opening_credit != 0) {
      AddSourceLine(writer, account.code, "APERTURA", 2,
                    static_cast<double>(account.opening_credit), "A");
    }
  }
  // A single commit makes every opening line one entry.
  writer.Commit();
  ctx.port.SetStatus("Datos Supletorios");
  for (const CciAccount& account : accounts) {
    if (!account.code.empty() && !account.tax_id.empty()) {
      writer.AddAccountData(account.code, account.name, account.tax_id);
    }
  }
  writer.CloseCompany();
}

// A phase over the records of a block file: the company opened, each record handed to `each`, the
// records read counted, the company closed.
void RecordPhase(StoreContext& ctx, CompanyWriter& writer, const std::filesystem::path& header,
                 SourceFile& file, std::size_t record_length,
                 const std::function<void(std::string_view record)>& each) {
  // The status reads "Diario Contable" for the VAT phase as well, since both phases go through
  // here.
  ctx.port.SetStatus("Diario Contable");
  writer.OpenCompany(header);
  const std::int64_t records = ReadBlockRecords(file, record_length, each, &ctx.port);
  // Only whole records returned by ReadBlockRecords are counted, so a trailing partial record does
  // not appear in the tally.
  writer.tally().Read(file.path().filename().string(), records);
  ctx.port.Gauge(-1);
  writer.CloseCompany();
}

void ConvertJournal(StoreContext& ctx, CompanyWriter& writer, const std::filesystem::path& header,
                    SourceFile& file, ErrorList& errors) {
  RecordPhase(ctx, writer, header, file, kJournalRecord, [&](std::string_view record) {
    const CciLine line = LineOf(record);
    // Unused records are neither written nor reported, but are still counted by RecordPhase.
    if (line.account.empty()) return;  // an unused record
    writer.SetEntryDate(line.date.FullText());
    writer.SetEntryNumber(SixDigits(line.entry));
    const int side = line.debit ? 1 : 2;
    // Accounts that do not start with a digit are not written; the amount is still tallied as read
    // and as skipped, and is listed in the error file.
    if (line.account[0] < '0' || line.account[0] > '9') {
      const Cents amount =
          ToCents(static_cast<double>(line.amount < 0 ? -line.amount : line.amount));
      // A negative amount moves the line to the other side: a debit of -500 is tallied as a credit
      // of 500.
      const bool on_debit = line.debit != (line.amount < 0);
      writer.tally().SourceLine(writer.period(), on_debit ? amount : 0, on_debit ? 0 : amount);
      writer.tally().SkipLine(ctx.report, "cuenta no numérica", writer.period(),
                              on_debit ? amount : 0, on_debit ? 0 : amount);
      errors.Add("Asiento " + SixDigits(line.entry) +
                 "  cuenta no numérica: " + Cp1252ToUtf8(line.account));
      return;
    }
    AddSourceLine(writer, line.account, line.text, side, static_cast<double>(line.amount),
                  line.document);
    // Each journal line is committed as its own unit under the date and entry number just set.
    writer.Commit();
  });
}

void ConvertVat(StoreContext& ctx, CompanyWriter& writer, const std::filesystem::path& header,
                SourceFile& file, ErrorList& errors) {
  RecordPhase(ctx, writer, header, file, kVatRecord, [&](std::string_view record) {
    const CciInvoice invoice = InvoiceOf(record);
    // A first date byte of 0 or 1, or an impossible date, marks a record as unused; it is skipped
    // without any report.
    if (invoice.date_first_byte <= 1 || !invoice.date.valid()) return;  // an unused record
    if (invoice.book != '1' && invoice.book != '2') {
      ctx.report.Skip("registro de IVA de libro desconocido");
      return;
    }
    const bool issued = invoice.book == '1';
    writer.SetEntryDate(invoice.date.FullText());
    writer.SetEntryNumber(SixDigits(invoice.entry));
    for (const CciVatSlot& slot : invoice.slots) {
      if (slot.base == 0) continue;
      WriterVatLine line;
      line.account = invoice.account;
      // Issued invoices pair with account 47700000 in book "C", received ones with 47200000 in
      // book "T".
      line.second_account = issued ? "47700000" : "47200000";
      line.invoice = std::to_string(invoice.invoice);
      line.date = invoice.date.FullText();
      // Three blanks, plus a fourth when the rate is not negative, come before the rate's text.
      line.type_or_rate = "   " + std::string(slot.rate < 0 ? "" : " ") + RealText(slot.rate);
      line.book = issued ? "C" : "T";
      line.base = static_cast<double>(slot.base);
      // The total is the base plus its VAT, both taken from the same slot.
      line.total = static_cast<double>(slot.base + slot.vat);
      writer.AddVatLine(line);
    }
    // A refused commit is not retried; its message goes to the error list under the entry number.
    if (writer.Commit() != kWriterOk) {
      errors.Add("Asiento " + SixDigits(invoice.entry) + "  " + writer.commit_error());
    }
  });
}

}  // namespace

std::string CciCompanyName(const std::filesystem::path& folder, const std::string& company,
                           const std::string& year) {
  SourceFile file(FilesOf(folder, company, year).company_data);
  const std::string name(TrimBlanks(DosToWindowsText(file.Read(0, 40))));
  // A missing or blank name falls back to "Empresa CCI".
  return name.empty() ? std::string(kDefaultName) : name;
}

RunOutcome RunCci(StoreContext& ctx, const CciRequest& request) {
  const CciFiles files = FilesOf(request.folder, request.company, request.year);
  SourceFile chart(files.chart);
  if (!chart.exists()) {
    // Only the chart is required here; the journal and VAT files are opened without a check.
    throw StopProgram("No se encuentra la empresa de CCI\n" + files.chart.string());
  }
  SourceFile journal(files.journal);
  SourceFile vat(files.vat);
  const std::string name = request.name.empty()
                               ? CciCompanyName(request.folder, request.company, request.year)
                               : Utf8ToCp1252(request.name);

  ConversionRun run(ctx);
  ctx.port.SetStatus("Plan Contable");
  // The chart has to be read before the company is created, because the header needs the level
  // lengths derived from it.
  const std::vector<CciAccount> accounts = ReadChart(chart, ctx.port);
  const ChartLevels levels = LevelsOf(accounts);
  const auto company = NewWriterCompany(ctx, name, [&](HeaderRecord& header) {
    header.SetText(HeaderField::kLevelLengths, levels.GroupLengths());
    header.SetText(HeaderField::kFirstMonth, "01");
    header.SetText(HeaderField::kFiscalYear, request.year);
  });
  // With no free company code, the run closes at once and nothing is written.
  if (!company) return run.CloseEmpty("Empresa no convertida: no queda ningún código libre");
  run.Started({request.company + request.year, company->code, company->header_file,
               request.folder.string()});
  ErrorList errors(JoinPath(ctx.data_folder, "Error.txt"));
  run.Guarded([&] {
    CompanyWriter writer(ctx, 2);
    ConvertChart(ctx, writer, company->header_file, files.chart.filename().string(), accounts,
                 levels, request.year);
    ConvertJournal(ctx, writer, company->header_file, journal, errors);
    ConvertVat(ctx, writer, company->header_file, vat, errors);
    run.Finished(company->code, writer.tally());
  });
  std::vector<std::string> lines;
  if (errors.lines() > 0) {
    // The stream is closed before the file is shown, so the viewer sees all lines written.
    errors.Close();
    run.NeedsReview();
    lines.push_back("Errores en " + errors.file().string());
    ctx.port.ShowFile(errors.file());
  }
  return run.Close("Proceso finalizado", lines);
}

}  // namespace xfer::cci
