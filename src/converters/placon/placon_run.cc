/*
 * Converts one PLACON company into one Tabulon company. After the master file is checked,
 * ConvertOneCompany supplies the company to fill. The master and journal are read as fixed-length
 * passes: the chart is built from the master through ReadAccount, and then the journal lines
 * through LineReader. The count of written records is returned. The concepts file is loaded once,
 * and LineReader holds it by reference together with the report it warns into.
 */
#include "converters/placon/placon_run.h"

#include <cmath>

#include "converters/placon/placon_files.h"
#include "frame/chart_by_length.h"
#include "frame/chart_levels.h"
#include "frame/concept_text.h"
#include "frame/dbf_table.h"
#include "frame/file_pass.h"
#include "frame/journal_pass.h"
#include "frame/one_company_form.h"
#include "frame/six_digit_entry.h"
#include "platform/text_trim.h"

namespace xfer::placon {

namespace {

// A master code, its "-" made blanks.
bool ReadAccount(std::string_view record, ChartAccount& account, std::string& code) {
  const std::string_view field = master::kCode.Of(record);
  // Codes holding a NUL or not starting with a digit are skipped.
  if (field.find('\0') != field.npos || !StartsWithDigit(field)) return false;
  code.assign(field);
  for (char& c : code) {
    if (c == '-') c = ' ';
  }
  account.code = code;
  account.length = CodeLength(code);
  account.title = master::kTitle.Of(record);
  return true;
}

// Reads one journal line; a concept the concepts file lacks is said once per number.
struct LineReader {
  const Concepts& concepts;
  RunReport& report;
  std::string pivot;
  std::string concepts_name;
  // A scratch buffer reused for each line's combined text.
  std::string text;

  void operator()(std::string_view record, JournalLine& line) {
    line.account = journal::kAccount.Of(record);
    line.date = DayOf(journal::kDate.Of(record), pivot);
    line.entry = SixDigitEntry(journal::kEntry.Of(record));
    // The two-character concept is read as a number and rounded; 0 or blank means no standard
    // text.
    const long long number = std::llround(DbfNumber(journal::kConcept.Of(record)));
    std::string_view standard;
    if (number > 0) {
      const auto found = concepts.Find(number);
      if (found) {
        standard = *found;
      } else {
        report.Warn(concepts_name + ": no tiene el concepto " + std::to_string(number));
      }
    }
    // The line's own text and the concept's text are combined within the line's text width.
    ConceptLineText(journal::kText.Of(record), standard, line.text_width, text);
    // line.text is sized to the combined text first, because the conversion writes into its
    // buffer.
    line.text.resize(text.size());
    DosToWindowsBytes(text, line.text.data());
    const double amount = DbfNumber(journal::kAmount.Of(record));
    // The side byte sits at its field's offset: "D" is debit and "H" is credit.
    line.SetAmount(SideOf(record[journal::kSide.offset], 'D', 'H'), amount);
  }
};

}  // namespace

RunOutcome ConvertPlacon(StoreContext& context, const FormValues& values,
                         const PlaconFiles& files) {
  // The master file is required before any company is created; the concepts file is not checked
  // here.
  RequireSourceFile(files.master, "el archivo maestro");
  return ConvertOneCompany(context, values, [&](CompanyBuild& company) {
    FilePass master(context.port, files.master, {.record_length = kMasterRecord});
    FilePass journal(context.port, files.journal, {.record_length = kJournalRecord});
    CheckFilePass(context.report, master, true);
    CheckFilePass(context.report, journal, true);
    const Concepts concepts(files.concepts);
    std::int64_t written = ConvertChartByLength(company, master, master.name(), ReadAccount).written;
    written += ConvertJournalLines(
        company, journal, journal.name(),
        LineReader{concepts, context.report, context.profile.date_pivot,
                   std::filesystem::path(files.concepts).filename().string(), {}});
    return written;
  });
}

}  // namespace xfer::placon
