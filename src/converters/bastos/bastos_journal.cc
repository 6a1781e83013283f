/*
 * Splits the journal records into EXTRA rows of one company per calendar year.
 * ConvertBastosJournal cuts the companies into groups that fit the table slots. JournalPass opens
 * EXTRA of each company of its group in consecutive slots, then streams the journal once through
 * TransferInto. For each record, the rule picks the company by year, counts the line on that
 * company's tally, and appends rows to that company's output block. Every line is counted exactly
 * once over all passes.
 */
#include "converters/bastos/bastos_journal.h"

#include <algorithm>
#include <map>

#include "converters/bastos/bastos_records.h"
#include "frame/concept_text.h"
#include "frame/table_transfer.h"
#include "store/codecs.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer::bastos {

namespace {

// EXTRA of the companies of one pass are open in the slots from this one on.
constexpr int kFirstJournalSlot = 2;
// The group takes one company per slot from kFirstJournalSlot up to kTableSlotCount, counting both
// ends.
constexpr std::size_t kCompaniesPerPass = kTableSlotCount - kFirstJournalSlot + 1;

// The date of the previous line, kept because journal lines come in date order.
struct DateCache {
  // The all-ones start value never equals a real day number, so the first Set always decodes.
  std::uint64_t number = ~std::uint64_t{0};
  CalendarDay day;
  std::string stored;

  void Set(std::uint64_t new_number) {
    if (new_number == number) return;
    number = new_number;
    day = BastosDay(number);
    // An unconvertible day (year 0) leaves `stored` empty. Rows are never written for such lines,
    // because they have no tally.
    stored = day.year != 0 ? StoredDate(day.year, day.month, day.day) : std::string();
  }
};

// The fields of EXTRA a journal line sets.
struct ExtraFields {
  TableField fecha, cuenta, asiento, concepto, debe_haber, importe, tipo;
  explicit ExtraFields(const TableSlot& extra)
      : fecha(extra.Logical(extra::kFecha)),
        cuenta(extra.Logical(extra::kCuenta)),
        asiento(extra.Logical(extra::kAsiento)),
        concepto(extra.Logical(extra::kConcepto)),
        debe_haber(extra.Logical(extra::kDebeHaber)),
        importe(extra.Logical(extra::kImporte)),
        tipo(extra.Logical(extra::kTipoApunte)) {}
};

// One pass over the journal for companies[first, end).
void JournalPass(const std::vector<YearCompany>& companies, std::size_t first, std::size_t end,
                 FilePass& journal, const ConceptTable& concepts) {
  // All companies share one context. The first company of the group leads the transfer and closes
  // the tables afterwards.
  CompanyBuild& lead = *companies[first].company;
  StoreContext& context = lead.context();
  std::vector<TableFill*> fills;
  std::map<int, std::size_t> output_of_year;
  for (std::size_t c = first; c < end; ++c) {
    const int slot = kFirstJournalSlot + static_cast<int>(c - first);
    fills.push_back(&companies[c].company->Fill(kExtra, slot));
    // Output index = position within this group. A year of another group has no entry here, so its
    // lines are recognised as belonging elsewhere.
    output_of_year[companies[c].year] = c - first;
  }
  std::map<int, CompanyTally*> tally_of_year;
  for (const YearCompany& company : companies) {
    // Tallies cover every company, not only this group's, so a year can be told apart from "no
    // company".
    tally_of_year[company.year] = &company.company->tally();
  }
  CompanyTally& first_tally = companies.front().company->tally();
  const bool first_pass = first == 0;

  // The field layout comes from the first slot of the group; every EXTRA is assumed to share it.
  const ExtraFields field(Slot(context, kFirstJournalSlot));
  const auto concept_width = static_cast<std::size_t>(field.concepto.stored_width);
  DateCache date;
  std::string text;
  std::string concept_text;
  int cached_year = 0;
  CompanyTally* tally = nullptr;
  const std::size_t kNone = ~std::size_t{0};
  std::size_t output = kNone;

  const auto rule = [&](std::string_view record, std::vector<BlockOutput>& out) {
    date.Set(BastosNumber(journal::kDate.Of(record)));
    // The lookup is redone only when the year changes. While no tally has been found, it is redone
    // on every line, because a null tally also marks "not yet looked up".
    if (date.day.year != cached_year || tally == nullptr) {
      cached_year = date.day.year;
      const auto company = tally_of_year.find(cached_year);
      tally = company != tally_of_year.end() ? company->second : nullptr;
      const auto found = output_of_year.find(cached_year);
      output = found != output_of_year.end() ? found->second : kNone;
    }
    const char type = record[journal::kType.offset];
    const std::string account = BastosNumberText(journal::kAccount.Of(record));
    const std::uint64_t amount = BastosNumber(journal::kAmount.Of(record));
    // The amount is in whole units; for example, 1500 becomes 150000 cents for the tally.
    const Cents cents = static_cast<Cents>(amount) * 100;
    // Undated lines are tallied under period -1.
    const int period = date.day.year != 0 ? date.day.month : -1;
    if (tally == nullptr) {
      // Lines without a company are counted only in the first pass, so later passes do not count
      // them again.
      if (!first_pass) return;
      const bool credit = type == 'H';
      first_tally.SourceLine(period, credit ? 0 : cents, credit ? cents : 0, account);
      first_tally.SkipLine(context.report, "apuntes sin fecha válida", period, credit ? 0 : cents,
                           credit ? cents : 0, account);
      return;
    }
    // A line of another group was neither counted nor written here; its own pass handles it.
    if (output == kNone) return;  // a company of another pass
    const std::string counter = BastosNumberText(journal::kCounterAccount.Of(record));
    switch (type) {
      case 'D':
        tally->SourceLine(period, cents, 0, account);
        break;
      case 'H':
        tally->SourceLine(period, 0, cents, account);
        break;
      case 'X':
        tally->SourceLine(period, cents, 0, account);
        tally->SourceLine(period, 0, cents, counter);
        break;
      default:
        // An unknown type is still counted as read, as a debit, before being reported as skipped.
        // No row is written for it.
        tally->SourceLine(period, cents, 0, account);
        tally->SkipLine(context.report, "apuntes que no son ni D, ni H, ni X", period, cents, 0,
                        account);
        return;
    }
    const std::string_view own = journal::kText.Of(record);
    text.resize(own.size());
    DosToWindowsBytes(own, text.data());
    // The concept number is read as unsigned, so bytes 128 to 255 index concepts rather than
    // turning negative.
    const int concept_number = static_cast<unsigned char>(record[journal::kConcept.offset]);
    ConceptLineText(text, concepts.Text(concept_number), concept_width, concept_text,
                    ConceptBlank::kAlways);
    const std::string entry =
        ZeroPadded(static_cast<std::int64_t>(BastosNumber(journal::kEntry.Of(record))), 6);
    // `out` is indexed by the group position from output_of_year, which matches the order of
    // `fills`.
    BlockOutput& lines = out[output];
    const auto add = [&](std::string_view line_account, const char* side, double value) {
      char* row = lines.NewRecord();
      PutField(row, field.fecha, date.stored);
      PutField(row, field.cuenta, line_account);
      PutField(row, field.asiento, entry);
      PutField(row, field.concepto, concept_text);
      PutField(row, field.debe_haber, side);
      PutNumber(row, field.importe, value);
      PutField(row, field.tipo, "1");
    };
    // An 'X' line of 1500 writes two rows: the account with side "1" and 1500, then the counter
    // account with side "2" and -1500.
    const double value = static_cast<double>(amount);
    if (type == 'D' || type == 'X') add(account, "1", value);
    if (type == 'H') add(account, "2", -value);
    if (type == 'X') add(counter, "2", -value);
  };
  // If Begin refuses, nothing is transferred, but CloseAll still runs so the opened EXTRA tables
  // are closed.
  if (journal.Begin("Convertiendo Diario (" + std::to_string(journal.total()) + " Regs.)")) {
    TransferInto(lead, journal, fills, rule);
  }
  lead.CloseAll();
}

}  // namespace

void ConvertBastosJournal(const std::vector<YearCompany>& companies, FilePass& journal,
                          const ConceptTable& concepts) {
  // Groups are taken in vector order. For example, with P companies per pass, companies 0 to P-1
  // go first, then P to 2P-1, and so on. Only the group starting at 0 counts undated lines.
  for (std::size_t first = 0; first < companies.size(); first += kCompaniesPerPass) {
    JournalPass(companies, first, std::min(companies.size(), first + kCompaniesPerPass), journal,
                concepts);
  }
}

}  // namespace xfer::bastos
