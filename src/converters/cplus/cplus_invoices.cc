/*
 * Rebuilds the VAT register in one pass over the journal. ConvertInvoices keeps each live record
 * whose account starts with a digit, whose text holds a VAT mark with a rate and whose date is
 * valid, and gathers consecutive matching lines into one open Invoice. When a line's reference,
 * entry, rate or day differs, the open invoice goes to InvoiceWriter::Write and a new one starts.
 * Write shares the invoice's VAT and total among its nonzero bases, or works them out from the
 * rate, and adds one VatRegister line per base. The last open invoice is written once the pass
 * ends.
 */
#include "converters/cplus/cplus_invoices.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converters/cplus/cplus_files.h"
#include "frame/chart_levels.h"
#include "frame/dbf_table.h"
#include "frame/six_digit_entry.h"
#include "frame/vat_register.h"
#include "platform/text_trim.h"
#include "store/company_tally.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer::cplus {

namespace {

// The marked lines of one invoice, as far as they have been read.
struct Invoice {
  // What the lines of one invoice share.
  std::string reference;
  std::string entry;
  std::string rate;
  CalendarDay date;

  // 'T' for an "*S" (input VAT) mark and 'C' for any other kind; set by Start.
  char book = 'T';
  std::vector<std::string> base_accounts;
  std::vector<double> bases;
  std::string counterpart;
  // Left empty when the invoice has no customer or supplier line, or no VAT line; Write then works
  // the amount out from the rate.
  std::optional<double> total;
  std::string vat_account;
  std::optional<double> vat;

  // A line joins the open invoice only when all four match. Reference, entry and rate are compared
  // as text, so "7" and "07" are different rates. The day is compared field by field.
  bool Holds(std::string_view line_reference, std::string_view line_entry,
             std::string_view line_rate, const CalendarDay& day) const {
    return reference == line_reference && entry == line_entry && rate == line_rate &&
           date.year == day.year && date.month == day.month && date.day == day.day;
  }

  // Every collected amount and account is reset, so nothing carries over from the previous
  // invoice. Start must run before the first Add of each invoice.
  void Start(const VatMark& mark, std::string line_entry, const CalendarDay& day) {
    reference = mark.reference;
    entry = std::move(line_entry);
    rate = mark.rate;
    date = day;
    book = mark.kind == 'S' ? 'T' : 'C';
    base_accounts.clear();
    bases.clear();
    counterpart.clear();
    total.reset();
    vat_account.clear();
    vat.reset();
  }

  // The line of `account` (blanks trimmed) and `amount`, by the account's first digits.
  void Add(std::string_view account, double amount) {
    // The account is never empty here, because the caller drops accounts that do not start with a
    // digit. "47" is tested before the other 4s, so 472 is the VAT line and 430 the counterpart.
    // Bases accumulate, while a later VAT or counterpart line replaces the earlier one. Accounts
    // starting with any other digit are ignored.
    if (account[0] == '6' || account[0] == '7') {
      base_accounts.emplace_back(account);
      bases.push_back(amount);
    } else if (account.substr(0, 2) == "47") {
      vat_account = account;
      vat = amount;
    } else if (account[0] == '4') {
      counterpart = account;
      total = amount;
    }
  }
};

// `whole` shared among `parts` in proportion to them, in hundredths, the last part taking what
// the rounding leaves (all of it when the parts add up to 0).
std::vector<double> Shares(double whole, const std::vector<double>& parts) {
  // Worked example: whole 21.00 with parts 100 and 50 gives sum 150 and total 2100 cents. The
  // first share is llround(2100*100/150) = 1400, so 14.00, and the last takes 2100-1400 = 700, so
  // 7.00. Write calls this only with at least one part.
  double sum = 0;
  for (const double part : parts) sum += part;
  const Cents total = ToCents(whole);
  Cents given = 0;
  std::vector<double> shares(parts.size());
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const Cents share = sum == 0 ? 0 : std::llround(static_cast<double>(total) * parts[i] / sum);
    given += share;
    shares[i] = static_cast<double>(share) / 100;
  }
  shares.back() = static_cast<double>(total - given) / 100;
  return shares;
}

// Writes the IVA01 lines of each invoice closed.
class InvoiceWriter {
 public:
  InvoiceWriter(VatRegister& iva, const AccountLookups& accounts, std::size_t invoice_width)
      : iva_(iva), accounts_(accounts), invoice_width_(invoice_width) {}

  // amounts_ and accounts_of_ are rebuilt on every call. The pointers in accounts_of_ point into
  // `invoice` and are used only within this call. An invoice whose bases are all 0 writes nothing.
  void Write(const Invoice& invoice) {
    amounts_.clear();
    accounts_of_.clear();
    for (std::size_t i = 0; i < invoice.bases.size(); ++i) {
      if (invoice.bases[i] == 0) continue;
      amounts_.push_back(invoice.bases[i]);
      accounts_of_.push_back(&invoice.base_accounts[i]);
    }
    if (amounts_.empty()) return;
    const double rate = DbfNumber(invoice.rate);
    // The rate text is prefixed with "00" and the last two characters are kept: "7" gives "007",
    // hence "07"; "16" gives "0016", hence "16".
    const std::string type = "00" + std::string(TrimBlanks(invoice.rate));
    const std::string_view reference = InvoiceReference(invoice.reference);
    // Right-justified to the stored width of Factura: with width 10, "F-12" gets 6 leading blanks.
    // A reference as long as the width or longer is kept whole.
    const std::string factura =
        reference.size() < invoice_width_
            ? std::string(invoice_width_ - reference.size(), ' ') + std::string(reference)
            : std::string(reference);
    const std::vector<double> vat = invoice.vat ? Shares(*invoice.vat, amounts_) : AtRate(rate);
    const std::vector<double> total =
        invoice.total ? Shares(*invoice.total, amounts_) : WholeWithVat(rate);
    for (std::size_t i = 0; i < amounts_.size(); ++i) {
      // With no customer or supplier line, each register line takes its own base account as
      // Cuenta.
      const std::string& account =
          invoice.counterpart.empty() ? *accounts_of_[i] : invoice.counterpart;
      const std::string* name = accounts_.titles.Find(account);
      const std::string* tax_number = accounts_.tax_numbers.Find(account);
      // same_invoice is false only for the first base, so an invoice's later lines are marked as
      // belonging to it.
      iva_.Add({.account = account,
                .name = name ? std::string_view(*name) : std::string_view(),
                .tax_number = tax_number ? std::string_view(*tax_number) : std::string_view(),
                .invoice = factura,
                .entry = invoice.entry,
                .book = invoice.book,
                .date = invoice.date,
                .base = amounts_[i],
                .rate = rate,
                .amount = vat[i],
                .vat_type = std::string_view(type).substr(type.size() - 2),
                .vat_account = invoice.vat_account,
                .total = total[i],
                .same_invoice = i > 0});
    }
  }

 private:
  // Each base's VAT at `rate`, to the hundredth.
  std::vector<double> AtRate(double rate) const {
    std::vector<double> vat;
    // Worked example: base 100.50 at rate 21 gives round(2110.5) = 2111, so 21.11; std::round
    // takes halves away from zero.
    for (const double base : amounts_) vat.push_back(std::round(base * rate) / 100);
    return vat;
  }

  // Each base with its VAT at `rate`, its whole part.
  std::vector<double> WholeWithVat(double rate) const {
    std::vector<double> totals;
    // Worked example: base 100.50 at rate 21 gives floor(121.605) = 121. A negative base floors
    // downward, so -121.605 gives -122.
    for (const double base : amounts_) totals.push_back(std::floor(base + base * rate * 0.01));
    return totals;
  }

  // Held by reference: the writer must not outlive the register or the lookups.
  VatRegister& iva_;
  const AccountLookups& accounts_;
  // The stored width of IVA01's Factura, used to right-justify references.
  std::size_t invoice_width_;
  std::vector<double> amounts_;                  // the bases that are not 0
  std::vector<const std::string*> accounts_of_;  // and their accounts
};

}  // namespace

std::int64_t ConvertInvoices(CompanyBuild& company, FilePass& journal, int year,
                             const AccountLookups& accounts) {
  StoreContext& context = company.context();
  TableFill& fill = company.Fill(kIva01);
  // When the pass does not begin, IVA01 is still closed, empty, through EndFill.
  if (!journal.Begin("Convertiendo IVA (" + std::to_string(journal.total()) + " Regs.)")) {
    return company.EndFill(fill);
  }
  VatRegister iva(context, fill.slot());
  InvoiceWriter writer(
      iva, accounts,
      static_cast<std::size_t>(Slot(context, fill.slot()).Logical(iva01::kFactura).stored_width));
  // `any` stays false until the first kept line, so that line always starts an invoice and no
  // empty Invoice is ever written.
  Invoice open;
  bool any = false;
  std::int64_t undated = 0;
  journal.Run({[&](std::string_view record) {
    const std::string_view account = TrimBlanks(journal::kAccount.Of(record));
    // Non-digit accounts are dropped here, which also keeps Add's first-character test within
    // range.
    if (!StartsWithDigit(account)) return;
    const std::optional<VatMark> mark = FindVatMark(journal::kText.Of(record));
    if (!mark || mark->rate.empty()) return;
    const CalendarDay day = JournalDay(journal::kMonthDay.Of(record), year);
    // An undated line returns before the invoice test. It therefore neither closes the open
    // invoice nor splits it.
    if (day.year == 0) {
      ++undated;
      return;
    }
    std::string entry = SixDigitEntry(journal::kEntry.Of(record));
    if (!any || !open.Holds(mark->reference, entry, mark->rate, day)) {
      if (any) writer.Write(open);
      open.Start(*mark, std::move(entry), day);
      any = true;
    }
    open.Add(account, DbfNumber(journal::kAmount.Of(record)));
  }});
  // The invoice still open when the pass ends has not been written yet.
  if (any) writer.Write(open);
  if (undated > 0) context.report.Skip("líneas de IVA sin fecha válida", undated);
  return company.EndFill(fill, iva.records());
}

}  // namespace xfer::cplus
