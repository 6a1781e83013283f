/*
 * Reads the C-Plus company file and parses pieces of C-Plus journal text. These are two-digit
 * years, month-day dates, and VAT marks inside a line's concept: *S or *R followed by a rate and a
 * reference between asterisks.
 */
#include "converters/cplus/cplus_files.h"

#include "frame/journal_pass.h"
#include "platform/paths.h"
#include "platform/source_file.h"
#include "platform/text_trim.h"
#include "store/stop_program.h"

namespace xfer::cplus {

namespace {

// The number of the two digits at the start of `text`; -1 when they are not two digits.
int TwoDigits(std::string_view text) {
  if (text.size() < 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
    return -1;
  }
  return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

std::optional<CPlusCompany> ReadCPlusCompany(const std::filesystem::path& folder) {
  SourceFile file(JoinPath(folder, kCompanyFile));
  // A missing file means no company. Any other state in which the file does not exist stops the
  // program, naming the file and its reason.
  if (file.state() == SourceState::kMissing) return std::nullopt;
  if (!file.exists()) {
    throw StopProgram("No se puede leer " + file.path().string() +
                      (file.reason().empty() ? std::string() : ": " + file.reason()));
  }
  std::string bytes = file.Read(0, company::kName.end());
  // Padding with blanks lets a file shorter than the name's end still yield both fields.
  bytes.resize(company::kName.end(), ' ');
  return CPlusCompany{std::string(company::kYear.Of(bytes)), std::string(company::kName.Of(bytes))};
}

int FullYear(std::string_view year, std::string_view pivot) {
  const int yy = TwoDigits(year);
  if (yy < 0 || year.size() != 2) return 0;
  // Years below the pivot fall in the 2000s. With pivot "50", "05" gives 2005 and "98" gives 1998.
  // A pivot that is not two digits sends every year to the 1900s.
  return (yy < TwoDigits(pivot) ? 2000 : 1900) + yy;
}

CalendarDay JournalDay(std::string_view month_day, int year) {
  const int month = TwoDigits(month_day);
  const int day = TwoDigits(month_day.substr(2));
  if (month < 0 || day < 0) return {};
  // For example, "0315" gives the 15th of March of `year`; ValidDay then checks the day.
  return ValidDay(year, month, day);
}

std::optional<VatMark> FindVatMark(std::string_view text) {
  // Takes the first '*' that is followed by S or R. In "Compra *S21*F-12*" that '*' is at 7, the
  // rate "21" ends at the '*' at 11, and the reference is "F-12". Without a closing '*' after the
  // rate, the rate and reference are left unset.
  for (std::size_t at = text.find('*'); at != text.npos; at = text.find('*', at + 1)) {
    if (at + 1 >= text.size() || (text[at + 1] != 'S' && text[at + 1] != 'R')) continue;
    VatMark mark{.kind = text[at + 1], .at = at, .rate_end = text.find('*', at + 2)};
    if (mark.rate_end != text.npos) {
      mark.rate = text.substr(at + 2, mark.rate_end - at - 2);
      const std::size_t end = text.find('*', mark.rate_end + 1);
      mark.reference =
          text.substr(mark.rate_end + 1, end == text.npos ? text.npos : end - mark.rate_end - 1);
    }
    return mark;
  }
  return std::nullopt;
}

std::string LineConcept(std::string_view text) {
  const std::optional<VatMark> mark = FindVatMark(text);
  if (!mark || mark->rate_end == text.npos) return std::string(TrimBlanks(text));
  // Keeps the text up to and including the mark's '*', then the text after the rate's closing '*'.
  // So "Compra *S21*F-12*" becomes "Compra *F-12*".
  std::string kept(text.substr(0, mark->at + 1));
  kept += text.substr(mark->rate_end + 1);
  return std::string(TrimBlanks(kept));
}

std::string_view InvoiceReference(std::string_view reference) {
  std::string_view trimmed = TrimBlanks(reference);
  if (trimmed.size() >= 5 && SameName(trimmed.substr(0, 5), "FACT.")) trimmed.remove_prefix(5);
  return trimmed;
}

}  // namespace xfer::cplus
