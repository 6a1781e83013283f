/*
 * Converts one Microfusión company through ConvertOneCompany. The chart pass goes first, building
 * levels by code length and keeping titles. The journal lines come next, then the VAT book, which
 * looks up account names among the titles the chart pass kept; an empty EFECT is filled last. The
 * record counts written by each pass are summed as the result.
 */
#include "converters/microfusion/microfusion_run.h"

#include "converters/microfusion/microfusion_files.h"
#include "frame/chart_by_length.h"
#include "frame/chart_levels.h"
#include "frame/dbf_table.h"
#include "frame/file_pass.h"
#include "frame/journal_pass.h"
#include "frame/one_company_form.h"
#include "frame/six_digit_entry.h"
#include "frame/vat_register.h"
#include "platform/text_trim.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer::microfusion {

namespace {

// A chart code: the characters before its "\", or all ten.
bool ReadAccount(std::string_view record, ChartAccount& account, std::string&) {
  const std::string_view code = chart::kCode.Of(record);
  // Rejects a code that holds a NUL byte or does not start with a digit, so the chart pass skips
  // that record.
  if (code.find('\0') != code.npos || !StartsWithDigit(code)) return false;
  // When no "\" is present, find returns npos and substr keeps all ten characters. For example,
  // "4300001\.." becomes "4300001", with length 7.
  account.code = code.substr(0, code.find('\\'));
  account.length = static_cast<int>(account.code.size());
  account.title = chart::kTitle.Of(record);
  return true;
}

void ReadLine(std::string_view record, JournalLine& line) {
  line.account = journal::kAccount.Of(record);
  line.date = DayOf(journal::kDate.Of(record));
  line.entry = SixDigitEntry(journal::kEntry.Of(record));
  const std::string_view text = TrimBlanks(journal::kText.Of(record));
  // The text is sized one byte past the trimmed concept. After the DOS-to-Windows conversion, that
  // last byte is set to a blank, so every concept ends in a space.
  line.text.resize(text.size() + 1);
  DosToWindowsBytes(text, line.text.data());
  line.text.back() = ' ';
  // In the side byte, "1" means debit and "2" means credit.
  line.side = SideOf(record[journal::kSide.offset], '1', '2');
  line.debit = DbfNumber(journal::kDebit.Of(record));
  line.credit = DbfNumber(journal::kCredit.Of(record));
}

// IVA01 from the VAT book: "R" (received) into book "T", "E" (issued) into book "C", any other
// first character into the book of that character, each book numbered from 1.
std::int64_t ConvertVat(CompanyBuild& company, const std::string& path,
                        const FirstFieldByKey& titles) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kIva01);
  // Even without a VAT book, IVA01 is opened and ended, so the table still exists and is indexed,
  // empty.
  if (path.empty()) return company.EndFill(fill);
  FilePass pass(context.port, path, {.record_length = kVatRecord});
  CheckFilePass(context.report, pass, true);
  // If the pass cannot begin, the fill is ended with no records.
  if (!pass.Begin("Convertiendo IVA (" + std::to_string(pass.total()) + " Regs.)")) {
    return company.EndFill(fill);
  }
  VatRegister iva(context, fill.slot());
  // Accounts are cut to IVA01's stored account width before the title lookup, so the lookup key
  // has the same length as the stored account.
  const std::size_t account_width =
      static_cast<std::size_t>(Slot(context, fill.slot()).Logical(iva01::kCuenta).stored_width);
  std::int64_t undated = 0;
  const std::int64_t read = pass.Run({[&](std::string_view record) {
    const CalendarDay day = DayOf(vat::kDate.Of(record));
    // A line whose date does not parse (year 0) is not written. It is counted and reported once,
    // after the pass, as a skip.
    if (day.year == 0) {
      ++undated;
      return;
    }
    const char book = record[vat::kBook.offset];
    const std::string_view account = vat::kAccount.Of(record);
    const std::string* title = titles.Find(account.substr(0, account_width));
    // The entry is "00" followed by four characters of the stored date, starting at offset 2.
    const std::string entry = "00" + StoredDate(day.year, day.month, day.day).substr(2, 4);
    iva.Add({.account = account,
             .name = title ? std::string_view(*title) : std::string_view(),
             .invoice = TrimBlanks(vat::kInvoice.Of(record)),
             .entry = entry,
             .book = book == 'R' ? 'T' : book == 'E' ? 'C' : book,
             .date = day,
             .base = DbfNumber(vat::kBase.Of(record)),
             .rate = DbfNumber(vat::kRate.Of(record)),
             .amount = DbfNumber(vat::kAmount.Of(record))});
  }});
  company.tally().Read(pass.name(), read);
  if (undated > 0) context.report.Skip("líneas de IVA sin fecha válida", undated);
  return company.EndFill(fill, iva.records());
}

}  // namespace

RunOutcome ConvertMicrofusion(StoreContext& context, const FormValues& values,
                              const MicrofusionFiles& files) {
  // The chart path is checked before any table is touched; the journal and VAT paths are not
  // checked here.
  RequireSourceFile(files.chart, "el archivo del plan contable");
  return ConvertOneCompany(context, values, [&](CompanyBuild& company) {
    FilePass chart(context.port, files.chart, {.record_length = kChartRecord});
    FilePass journal(context.port, files.journal, {.record_length = kJournalRecord});
    CheckFilePass(context.report, chart, true);
    CheckFilePass(context.report, journal, true);
    ChartPassResult plan =
        ConvertChartByLength(company, chart, chart.name(), ReadAccount, /*keep_titles=*/true);
    std::int64_t written = plan.written;
    written += ConvertJournalLines(company, journal, journal.name(), ReadLine);
    // The VAT pass reads the titles kept by the chart pass, so its order after the chart is
    // required.
    written += ConvertVat(company, files.vat, *plan.titles);
    // The bills table stays empty, indexed with the others.
    company.EndFill(company.Fill(kEfect));
    return written;
  });
}

}  // namespace xfer::microfusion
