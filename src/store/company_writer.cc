/*
 * Stores one company's accounts, account data, journal lines and VAT lines through a CompanyBuild
 * and one RecordBuilder per table, created on first use, then finishes the build on close.
 * Accounts and account data go straight to their builders. Journal and VAT lines become Pending
 * records whose status is set when they are queued, and Commit writes the queued group only when
 * every status is zero; otherwise it counts each line as skipped. OpenCompany must come first:
 * without an open build, the adding calls and Commit return kWriterNoCompany. The entry date and
 * number set beforehand shape every line added after them, and CloseCompany merges the build's
 * written counts into the writer's tally.
 */
#include "store/company_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/header_record.h"
#include "store/index_engine.h"
#include "store/recalculate.h"
#include "store/stop_program.h"
#include "store/table_dictionary.h"
#include "store/target_fields.h"

namespace xfer {

namespace {

struct TableInfo {
  std::string_view name;
  int slot;
};
// Indexed by the Table enumerators, so its order must follow the enum: kChart to PLANC slot 1,
// kJournal to EXTRA slot 2, kAccountData to DATOS slot 3 and kVatBook to IVA01 slot 4.
constexpr TableInfo kTables[] = {{kPlanc, 1}, {kExtra, 2}, {kDatos, 3}, {kIva01, 4}};

// Gregorian rule: 2000 and 2004 are leap years, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The digits of text[first, first + count) as a number; -1 when one is not a digit.
int Digits(std::string_view text, std::size_t first, std::size_t count) {
  int value = 0;
  // An empty range (count 0) gives 0, not -1, so callers that need at least one digit check for
  // empty text themselves.
  for (std::size_t i = first; i < first + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The stored date of "dd/mm/yy" (two-digit years below `pivot` in the 2000s) or "dd/mm/yyyy";
// empty when the text is not a valid day.
std::string StoredDayFirstDate(std::string_view text, std::string_view pivot) {
  // Only lengths 8 and 10 with slashes at positions 2 and 5 pass, so "5/1/03" is refused rather
  // than read.
  if ((text.size() != 8 && text.size() != 10) || text[2] != '/' || text[5] != '/') return "";
  const int day = Digits(text, 0, 2);
  const int month = Digits(text, 3, 2);
  int year = Digits(text, 6, text.size() - 6);
  if (day < 1 || month < 1 || month > 12 || year < 0) return "";
  if (text.size() == 8) {
    const int pivot_year = Digits(pivot, 0, 2);
    // With a pivot of "30", "15/01/03" gives 3 < 30 and the year 2003, while "15/01/85" gives
    // 1985; a four-digit year skips this step.
    year += year < pivot_year ? 2000 : 1900;
  }
  if (year < 1900 || year > 2099) return "";
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February gains a day in leap years: "29/02/2000" passes, while "29/02/2001" and "29/02/1900"
  // give empty text.
  const int days = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
  if (day > days) return "";
  return StoredDate(year, month, day);
}

// The number a text holds after leading blanks ("   16", " -7.5"); 0 when none.
double NumberIn(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  text.remove_prefix(first);
  // std::from_chars does not accept a leading '+', so it is dropped here: " +7.5" reads 7.5.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  double value = 0;
  // When the text is not a number, from_chars leaves value untouched, so the result stays 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The Spanish text of a refusal status, kept for commit_error(); kWriterOk and any unknown code
// give empty text.
const char* StatusText(int status) {
  switch (status) {
    case kWriterNoCompany:
      return "no hay ninguna empresa abierta";
    case kWriterBadDate:
      return "fecha no válida";
    case kWriterNoAccount:
      return "cuenta vacía";
    case kWriterBadSide:
      return "debe/haber no válido";
    case kWriterBadBook:
      return "libro de IVA no válido";
    default:
      return "";
  }
}

}  // namespace

// A journal or VAT line waiting for Commit: the fields of its record by logical number.
struct CompanyWriter::Pending {
  Table table;
  // Set when the line is queued; one non-zero status makes Commit refuse the whole group.
  int status = kWriterOk;
  Fields fields;
  // A journal line: its period and amounts, for the tally when it is refused.
  int period = 0;
  // Only the side given gets the cents; the other stays 0.
  Cents debit = 0;
  Cents credit = 0;
};

CompanyWriter::CompanyWriter(StoreContext& context, int version)
    : context_(context), version_(version) {
  // Any other version throws std::invalid_argument, so afterwards version_ is always 1 or 2.
  if (version != 1 && version != 2) throw std::invalid_argument("company writer version 1 or 2");
}

// Flushes the blocks each builder holds but never finishes the build, so no indexes are made.
// Exceptions are swallowed because one leaving a destructor would end the program.
CompanyWriter::~CompanyWriter() {
  if (!build_) return;
  try {
    for (auto& builder : builders_) {
      if (builder) builder->Flush();
    }
  } catch (...) {
    // Already failing; the build closes what is open.
  }
}

void CompanyWriter::RequireVersion(int version, const char* operation) const {
  // Callers check this before anything else, so a call made under the wrong version throws
  // std::logic_error and changes nothing.
  if (version_ != version) {
    throw std::logic_error(std::string(operation) + " is not offered by version " +
                           std::to_string(version_));
  }
}

void CompanyWriter::OpenCompany(const std::filesystem::path& header_file) {
  // Closing the previous company commits its pending lines and finishes its build before the new
  // one starts.
  if (build_) CloseCompany();
  const std::filesystem::path header = ResolvePath(header_file);
  if (!FileExists(header)) {
    throw StopProgram("No existe la cabecera de empresa " + header.string() + ".");
  }
  // Read straight from the file, not through the header channel; its first two bytes give the
  // company code for the build.
  std::string header_bytes = ReadHeaderFile(header);
  context_.data_folder = header.parent_path();
  // The tally restarts only for a different header path; reopening the same file in a later phase
  // keeps adding to the same counts.
  if (header != tallied_header_) {
    tally_ = CompanyTally();
    tallied_header_ = header;
  }
  build_ = std::make_unique<CompanyBuild>(
      context_, HeaderRecord(header_bytes).Text(HeaderField::kCode), ExistingHeader{header});
  // No entry date until SetEntryDate, so lines fail with kWriterBadDate; the number returns to the
  // opening entry, giving period 0.
  entry_date_.clear();
  entry_number_ = "000000";
  pending_.clear();
  vat_types_ = VatRateTable::Read(context_.program_folder);
}

RecordBuilder& CompanyWriter::Builder(Table table) {
  std::unique_ptr<RecordBuilder>& builder = builders_[table];
  if (builder) return *builder;
  const TableInfo& info = kTables[table];
  const std::filesystem::path data = DataFilePath(context_, info.name);
  // The flag is true only the first time this writer fills that data file, so the file is emptied
  // once per writer and a company reopened later keeps its earlier records.
  build_->Fill(info.name, info.slot, emptied_.insert(data).second);
  // VAT register numbers continue after the records IVA01 already holds: with 12 records, the next
  // line gets 13.
  if (table == kVatBook) next_register_ = RecordCount(context_, info.slot) + 1;
  builder = std::make_unique<RecordBuilder>(context_, info.slot);
  return *builder;
}

void CompanyWriter::Write(Table table, const Fields& fields) {
  RecordBuilder& builder = Builder(table);
  // One builder serves every record of its table, so it is cleared before each record to drop the
  // fields of the previous one.
  builder.Clear();
  for (const auto& [number, value] : fields) {
    if (table == kChart) {
      builder.SetTextAt(number, value);  // PLANC goes by field position
    } else {
      builder.SetText(number, value);
    }
  }
  builder.Add();
}

int CompanyWriter::AccountStatus(std::string_view code) const {
  if (!build_) return kWriterNoCompany;
  // A code made only of blanks counts as empty.
  if (TrimBlanks(code).empty()) return kWriterNoAccount;
  return kWriterOk;
}

int CompanyWriter::AddAccount(std::string_view code, std::string_view name,
                              std::string_view level) {
  const int status = AccountStatus(code);
  // Accounts are written at once, not queued, so Commit never sees them; a refused account is
  // simply not stored.
  if (status == kWriterOk) {
    Write(kChart, {{planc::kCuenta, std::string(code)},
                   {planc::kTitulo, std::string(name)},
                   {planc::kNivel, std::string(level)}});
  }
  return status;
}

int CompanyWriter::AddAccountData(std::string_view code, std::string_view name,
                                  std::string_view tax_id) {
  // A version 1 writer throws here before the company or the code is checked.
  RequireVersion(2, "AddAccountData");
  const int status = AccountStatus(code);
  if (status == kWriterOk) {
    Write(kAccountData, {{datos::kCuenta, std::string(code)},
                         {datos::kNombre, std::string(name)},
                         {datos::kCif, std::string(tax_id)}});
  }
  return status;
}

void CompanyWriter::SetEntryDate(std::string_view date) {
  // An invalid date is stored as empty: journal lines then fail with kWriterBadDate, and VAT lines
  // take their invoice date as second date.
  entry_date_ = StoredDayFirstDate(date, context_.profile.date_pivot);
}

// Kept as given, with no check; only the exact text "000000" marks the opening entry.
void CompanyWriter::SetEntryNumber(std::string_view number) { entry_number_ = number; }

int CompanyWriter::period() const {
  if (entry_number_ == "000000") return 0;
  // Characters 2-3 of the six-character stored date are read as the month; any other length,
  // including the empty form of an invalid date, gives 0.
  if (entry_date_.size() != 6) return 0;
  return Digits(entry_date_, 2, 2) < 0 ? 0 : Digits(entry_date_, 2, 2);
}

// Version 1 accepts these and discards the value; version 2 throws.
void CompanyWriter::SetLineExtraA(std::string_view) { RequireVersion(1, "SetLineExtraA"); }
void CompanyWriter::SetLineExtraB(std::string_view) { RequireVersion(1, "SetLineExtraB"); }
void CompanyWriter::SetLineExtraC(double) { RequireVersion(1, "SetLineExtraC"); }

// Without a company the line is dropped and never tallied. Otherwise it is queued even with a bad
// status, so Commit refuses its whole group, and the caller still sees the status at once.
int CompanyWriter::Add(Pending pending) {
  if (!build_) return kWriterNoCompany;
  const int status = pending.status;
  pending_.push_back(std::move(pending));
  return status;
}

int CompanyWriter::AddLine(std::string_view account, std::string_view text, int side, double amount,
                           std::string_view /*document*/) {
  Pending line{kJournal, kWriterOk, {}};
  line.period = period();
  (side == 1 ? line.debit : line.credit) = ToCents(amount);
  if (side != 1 && side != 2) line.status = kWriterBadSide;
  if (TrimBlanks(account).empty()) line.status = kWriterNoAccount;
  // The checks run in this order and the last failing one wins: a line with neither date nor
  // account reports kWriterBadDate.
  if (entry_date_.empty()) line.status = kWriterBadDate;
  line.fields = {
      {extra::kFecha, entry_date_},
      {extra::kCuenta, std::string(account)},
      {extra::kAsiento, entry_number_},
      {extra::kConcepto, std::string(text)},
      {extra::kDebeHaber, side == 1 ? "1" : "2"},
      {extra::kImporte, PackDouble(side == 1 ? amount : -amount)},
      {extra::kTipoApunte, entry_number_ == "000000" ? "A" : "1"},
  };
  return Add(std::move(line));
}

int CompanyWriter::AddVatLine(const WriterVatLine& vat) {
  Pending line{kVatBook, kWriterOk, {}};
  const std::string invoice_date = StoredDayFirstDate(vat.date, context_.profile.date_pivot);
  if (vat.book != "R" && vat.book != "S" && vat.book != "T" && vat.book != "C") {
    line.status = kWriterBadBook;
  }
  if (TrimBlanks(vat.account).empty()) line.status = kWriterNoAccount;
  // As in AddLine, a bad date overrides an empty account, which overrides a bad book.
  if (invoice_date.empty()) line.status = kWriterBadDate;

  std::string type = vat.type_or_rate;
  double rate = 0;
  double surcharge = 0;
  const std::string code(TrimBlanks(vat.type_or_rate));
  // At most two characters are read as a type code. "01" takes the first entry's rate and
  // surcharge, while "00", "0", a number past the table's size or a non-digit leave both at 0 and
  // keep the text as the type.
  if (vat.type_or_rate.size() <= 2) {
    const int n = Digits(code, 0, code.size());
    if (!code.empty() && n >= 1 && n <= static_cast<int>(vat_types_.entries.size())) {
      rate = vat_types_.entries[static_cast<std::size_t>(n - 1)].rate;
      surcharge = vat_types_.entries[static_cast<std::size_t>(n - 1)].surcharge;
    }
  } else {
    // Longer text is a rate, so "   16" gives 16; the type is looked up by that rate with no
    // surcharge, and surcharge stays 0.
    rate = NumberIn(vat.type_or_rate);
    type = vat_types_.FindByRates(rate, 0);
  }
  // The difference is split by the surcharge's share of rate plus surcharge. Rate 21, surcharge
  // 5.2, base 100 and total 126.2 give a difference of 26.2, of which 5.2 is surcharge and 21 is
  // VAT.
  const double tax = vat.total - vat.base;
  const double surcharge_amount =
      rate + surcharge != 0 ? tax * surcharge / (rate + surcharge) : 0.0;

  // No register number yet: Commit adds it, so refused lines use up none.
  line.fields = {
      {iva01::kCuenta, vat.account},
      {iva01::kNombre, version_ == 1 ? vat.name : ""},
      {iva01::kCif, version_ == 1 ? vat.tax_id : ""},
      {iva01::kFactura, vat.invoice},
      {iva01::kBase, PackDouble(vat.base)},
      {iva01::kTipoIva, type},
      {iva01::kAsiento, entry_number_},
      {iva01::kCuentaIva, vat.second_account},
      {iva01::kLibro, vat.book},
      {iva01::kFecha, invoice_date},
      {iva01::kPorcIva, PackSingle(static_cast<float>(rate))},
      {iva01::kPorcRe, PackSingle(static_cast<float>(surcharge))},
      {iva01::kTotal, PackDouble(vat.total)},
      {iva01::kCodigo, "00"},
      {iva01::kCuotaIva, PackDouble(tax - surcharge_amount)},
      {iva01::kCuotaRe, PackDouble(surcharge_amount)},
      {iva01::kFecha2, entry_date_.empty() ? invoice_date : entry_date_},
  };
  return Add(std::move(line));
}

int CompanyWriter::Commit() {
  if (!build_) {
    commit_error_ = StatusText(kWriterNoCompany);
    return kWriterNoCompany;
  }
  int status = kWriterOk;
  for (const Pending& line : pending_) {
    // The last non-zero status in queue order is the one returned: statuses 0, 3, 2 give 2.
    if (line.status != kWriterOk) status = line.status;
  }
  if (status != kWriterOk) {
    commit_error_ = StatusText(status);
    const std::string reason = std::string("línea no guardada: ") + commit_error_;
    // Every queued line, good or bad, is counted as skipped: journal lines through the tally with
    // their period and amounts, VAT lines only in the report.
    for (const Pending& line : pending_) {
      if (line.table == kJournal) {
        tally_.SkipLine(context_.report, reason, line.period, line.debit, line.credit);
      } else {
        context_.report.Skip(reason);
      }
    }
    // The refused group is discarded, so the next Commit starts empty.
    pending_.clear();
    return status;
  }
  for (Pending& line : pending_) {
    if (line.table == kVatBook) {
      // Numbers are given only here, in queue order, and only to lines being stored: register 10
      // becomes "0000000010".
      char register_number[16];
      std::snprintf(register_number, sizeof register_number, "%010lld",
                    static_cast<long long>(next_register_++));
      line.fields.emplace_back(iva01::kRegistro, register_number);
    }
    Write(line.table, line.fields);
  }
  pending_.clear();
  commit_error_.clear();
  return kWriterOk;
}

void CompanyWriter::CloseCompany() {
  if (!build_) return;
  // Lines still queued go through Commit first, so they are either stored or counted as skipped.
  if (!pending_.empty()) Commit();
  for (auto& builder : builders_) {
    // Each builder flushes and is dropped before the build finishes, so the build sees every
    // record and the next company gets fresh builders.
    if (builder) builder->Flush();
    builder.reset();
  }
  build_->Finish("");
  // The build counted what the company's files hold; the source side stays the writer's.
  const CompanyTally& written = build_->tally();
  // Read before build_ is released, since `written` refers into the build.
  for (const auto& [table, records] : written.written()) tally_.Written(table, records);
  tally_.SetWrittenTotals(written.journal(), written.chart());
  build_.reset();
}

}  // namespace xfer
