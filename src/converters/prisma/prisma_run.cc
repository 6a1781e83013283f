/*
 * Converts one PRISMA company inside ConvertOneCompany. The chart pass comes first because it
 * keeps the account titles that the bills pass looks up. The journal, the bills and the VAT book
 * follow. Each pass opens its own PrismaPass with the minimum record length of the fields it
 * reads. The bills and VAT passes still open and close their tables when their path is empty. The
 * result is the total number of records written.
 */
#include "converters/prisma/prisma_run.h"

#include "converters/prisma/prisma_files.h"
#include "frame/chart_by_length.h"
#include "frame/chart_levels.h"
#include "frame/file_pass.h"
#include "frame/journal_pass.h"
#include "frame/one_company_form.h"
#include "frame/six_digit_entry.h"
#include "frame/vat_register.h"
#include "platform/text_trim.h"
#include "store/record_builder.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer::prisma {

namespace {

CalendarDay DayAt(std::string_view record, const FieldSpan& field) {
  // Returns year 0 for any day number that DayOfNumber refuses, which the passes treat as having
  // no date.
  return DayOfNumber(UnpackLong(field.Of(record)));
}

// The two text parts without their blanks, one blank between them.
void JoinTexts(std::string_view first, std::string_view second, std::string& text) {
  // The first part's blank stays even when the second part is empty: "ABC" and "" give "ABC ".
  text.assign(TrimBlanks(first));
  text += ' ';
  text += TrimBlanks(second);
}

bool ReadAccount(std::string_view record, ChartAccount& account, std::string&) {
  const std::string_view code = master::kCode.Of(record);
  // Refuses codes that hold a NUL byte or do not start with a digit.
  if (code.find('\0') != code.npos || !StartsWithDigit(code)) return false;
  account.code = code;
  // The code length is what ConvertChartByLength uses to work out the levels.
  account.length = CodeLength(code);
  account.title = master::kTitle.Of(record);
  return true;
}

// Reads one line of the journal history; `joined` keeps its storage between lines.
struct LineReader {
  std::string joined;

  // line.text is sized to the joined text, then DosToWindowsBytes fills its buffer in place.
  void operator()(std::string_view record, JournalLine& line) {
    line.account = history::kAccount.Of(record);
    line.date = DayAt(record, history::kDay);
    line.entry = SixDigitEntry(history::kEntry.Of(record));
    JoinTexts(history::kText1.Of(record), history::kText2.Of(record), joined);
    line.text.resize(joined.size());
    DosToWindowsBytes(joined, line.text.data());
    const double amount = UnpackDouble(history::kAmount.Of(record));
    // Passes the side byte as the debit character 'D' or the credit character 'H'.
    line.SetAmount(SideOf(record[history::kSide.offset], 'D', 'H'), amount);
  }
};

// The status of a pass over `pass`: "Convertiendo <what> (N Regs.)".
std::string Status(std::string_view what, const PrismaPass& pass) {
  // For example, "Convertiendo Efectos (250 Regs.)".
  return "Convertiendo " + std::string(what) + " (" + std::to_string(pass.total()) + " Regs.)";
}

// EFECT from the bills portfolio, each bill's Titulo the name of its account in the chart.
std::int64_t ConvertBills(CompanyBuild& company, const std::string& path,
                          const FirstFieldByKey& titles) {
  // With no bills file, the EFECT table is still opened and closed with no records.
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kEfect);
  if (path.empty()) return company.EndFill(fill);
  PrismaPass pass(context.port, context.report, path, bills::kMinimum);
  CheckFilePass(context.report, pass, true);
  if (!pass.Begin(Status("Efectos", pass))) return company.EndFill(fill);
  RecordBuilder efect(context, fill.slot());
  // Cuts the key for the title lookup to the stored width of Cuenta. For a width of 8,
  // "4300000123" is looked up as "43000001".
  const auto account_width =
      static_cast<std::size_t>(Slot(context, fill.slot()).Logical(efect::kCuenta).stored_width);
  std::string text;
  std::int64_t undated = 0;
  const std::int64_t read = pass.Run({[&](std::string_view record) {
    const CalendarDay due = DayAt(record, bills::kDueDay);
    // Bills with no valid due date are counted, reported once after the pass and never written.
    if (due.year == 0) {
      ++undated;
      return;
    }
    const std::string_view account = bills::kAccount.Of(record);
    const std::string* title = titles.Find(account.substr(0, account_width));
    JoinTexts(bills::kText1.Of(record), bills::kText2.Of(record), text);
    efect.SetText(efect::kVencimiento, StoredDate(due.year, due.month, due.day));
    efect.SetText(efect::kCuenta, account);
    // An account missing from the chart leaves Titulo empty.
    efect.SetText(efect::kTitulo, title ? std::string_view(*title) : std::string_view());
    efect.SetText(efect::kConcepto, text);
    efect.SetText(efect::kCartera, bills::kPortfolio.Of(record));
    efect.SetText(efect::kImporte, bills::kAmount.Of(record));
    efect.Add();
  }});
  company.tally().Read(pass.name(), read);
  if (undated > 0) context.report.Skip("efectos sin fecha de vencimiento válida", undated);
  return company.EndFill(fill, efect);
}

// IVA01 from the VAT book: "E" (issued) into book "R", "R" (received) into book "S", any other
// character into the book of that character, each book numbered from 1.
std::int64_t ConvertVat(CompanyBuild& company, const std::string& path) {
  // With no VAT file, the IVA01 table is still opened and closed with no records.
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kIva01);
  if (path.empty()) return company.EndFill(fill);
  PrismaPass pass(context.port, context.report, path, vat::kMinimum);
  CheckFilePass(context.report, pass, true);
  if (!pass.Begin(Status("IVA", pass))) return company.EndFill(fill);
  VatRegister iva(context, fill.slot());
  const auto invoice_width =
      static_cast<std::size_t>(Slot(context, fill.slot()).Logical(iva01::kFactura).stored_width);
  std::string invoice;
  std::int64_t undated = 0;
  const std::int64_t read = pass.Run({[&](std::string_view record) {
    const CalendarDay day = DayAt(record, vat::kDay);
    if (day.year == 0) {
      ++undated;
      return;
    }
    const std::string_view number = TrimBlanks(vat::kInvoice.Of(record));
    // Right-aligns the trimmed invoice number in the Factura width. With width 10, "123" becomes
    // seven blanks then "123"; a longer number is kept whole.
    invoice.assign(number.size() < invoice_width ? invoice_width - number.size() : 0, ' ');
    invoice += number;
    const char book = record[vat::kBook.offset];
    iva.Add({.account = vat::kAccount.Of(record),
             .name = vat::kName.Of(record),
             .tax_number = vat::kTaxNumber.Of(record),
             .invoice = invoice,
             .entry = "000000",
             .book = book == 'E' ? 'R' : book == 'R' ? 'S' : book,
             .date = day,
             .base = UnpackDouble(vat::kBase.Of(record)),
             .rate = static_cast<double>(static_cast<unsigned char>(record[vat::kRate.offset])),
             .amount = UnpackDouble(vat::kAmount.Of(record))});
  }});
  company.tally().Read(pass.name(), read);
  if (undated > 0) context.report.Skip("líneas de IVA sin fecha válida", undated);
  return company.EndFill(fill, iva.records());
}

}  // namespace

// Only the master file is required before the company build starts.
RunOutcome ConvertPrisma(StoreContext& context, const FormValues& values,
                         const PrismaFiles& files) {
  RequireSourceFile(files.master, "el fichero maestro");
  return ConvertOneCompany(context, values, [&](CompanyBuild& company) {
    PrismaPass master(context.port, context.report, files.master, master::kMinimum);
    PrismaPass journal(context.port, context.report, files.journal, history::kMinimum);
    CheckFilePass(context.report, master, true);
    CheckFilePass(context.report, journal, true);
    // keep_titles makes the chart pass return the titles that ConvertBills needs, so this pass
    // must come before the bills.
    ChartPassResult plan =
        ConvertChartByLength(company, master, master.name(), ReadAccount, /*keep_titles=*/true);
    std::int64_t written = plan.written;
    // Each run gets a fresh LineReader, whose joined buffer then serves every journal line.
    written += ConvertJournalLines(company, journal, journal.name(), LineReader{});
    written += ConvertBills(company, files.bills, *plan.titles);
    written += ConvertVat(company, files.vat);
    return written;
  });
}

}  // namespace xfer::prisma
