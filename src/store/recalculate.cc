/*
 * Rebuilds the balance blocks of the chart of accounts (slot 1) from the journal lines (slot 2)
 * and gathers trial totals. AddJournal reads the journal in blocks and adds each line's amount
 * into a debit or credit period cell of an Accounts entry; Accounts finds each account by key 1 of
 * the chart or inserts a new one. RecalculateCompany then reads the whole chart into one string,
 * zeroes and refills its balance blocks, lets RollUp add subaccounts into the groups of five
 * levels while key 1 is walked, writes the chart back and stores the journal sums in the header.
 * TotalsAsWritten gathers the same totals from the stored files without writing anything.
 */
#include "store/recalculate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/codecs.h"
#include "store/fixed_width_map.h"
#include "store/header_record.h"
#include "store/stop_program.h"
#include "store/table_dictionary.h"
#include "store/table_index.h"
#include "store/target_fields.h"

namespace xfer {

namespace {

constexpr int kChart = 1;      // PLANC's slot
constexpr int kByAccount = 1;  // PLANC's key: the account code
constexpr int kJournal = 2;    // EXTRA's slot
constexpr int kPeriods = 15;
constexpr int kLevels = 5;
// 2 sides x 15 periods x 8 bytes: a 240-byte balance block.
constexpr std::size_t kBalanceBytes = 2 * kPeriods * 8;
// 128 KiB of journal per read. With 100-byte records a block holds 131072 / 100 = 1310 records;
// per_block never falls below one record.
constexpr std::int64_t kJournalBlockBytes = 128 << 10;
// Number of lines whose account slots are prefetched together before any of them is looked up.
constexpr std::size_t kBatch = 16;

// Debit periods 0-14, then credit periods 0-14: the order of a balance block.
using Balances = std::array<double, 2 * kPeriods>;

// Each cell goes in as the 8 bytes PackDouble gives, at 8 times its place, debit cells first.
void LayBalances(const Balances& balances, char* block) {
  for (std::size_t i = 0; i < balances.size(); ++i) {
    std::memcpy(block + 8 * i, PackDouble(balances[i]).data(), 8);
  }
}

Balances UnpackBalances(const char* block) {
  Balances balances;
  for (std::size_t i = 0; i < balances.size(); ++i) {
    balances[i] = UnpackDouble(std::string_view(block + 8 * i, 8));
  }
  return balances;
}

// Where the fields RecalculateCompany reads lie in an EXTRA record.
struct JournalLayout {
  std::size_t length = 0;
  std::size_t date = 0;
  std::size_t account = 0;
  std::size_t account_width = 0;
  std::size_t side = 0;
  std::size_t amount = 0;
  std::size_t kind = 0;
};

// Stops the program when the field is narrower than the bytes read from it: the amount needs 8 for
// a double, the date 4.
std::size_t OffsetOf(const TableSlot& slot, int logical, int at_least) {
  const TableField& field = slot.Logical(logical);
  if (field.stored_width < at_least) {
    throw StopProgram("El campo " + std::to_string(logical) + " de la tabla " + slot.table +
                      " es demasiado corto para recalcular los saldos.");
  }
  return static_cast<std::size_t>(field.offset);
}

// Reads logical fields 1 (date), 2 (account), 5 (side), 6 (amount) and 8 (kind) of EXTRA.
JournalLayout JournalLayoutOf(const TableSlot& extra) {
  JournalLayout layout;
  layout.length = static_cast<std::size_t>(extra.record_length);
  layout.date = OffsetOf(extra, 1, 4);
  layout.account = OffsetOf(extra, 2, 1);
  layout.account_width = static_cast<std::size_t>(extra.Logical(2).stored_width);
  layout.side = OffsetOf(extra, 5, 1);
  layout.amount = OffsetOf(extra, 6, 8);
  layout.kind = OffsetOf(extra, 8, 1);
  return layout;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The little-endian double at `bytes`, without a call on the usual hosts.
double AmountAt(const char* bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  } else {
    return UnpackDouble(std::string_view(bytes, 8));
  }
}

// Callers carry the last period found from line to line, starting from 0, and hand it to
// JournalPeriod.
int PeriodOf(const char* line, const JournalLayout& layout, int previous) {
  return JournalPeriod(line[layout.kind], line + layout.date, previous);
}

// The balances gathered from the journal, one entry per PLANC record that has lines.
class Accounts {
 public:
  Accounts(StoreContext& context, std::size_t account_width)
      : context_(context), width_(account_width), by_account_(account_width) {}

  std::size_t Hash(const char* account) const { return by_account_.Hash(account); }
  void Prefetch(std::size_t hash) const { by_account_.Prefetch(hash); }

  // The entry of the account at `account` (the EXTRA field's bytes, whose hash is `hash`), found
  // by key 1 of PLANC or inserted; -1 for an account that is not found and holds a byte 0, which
  // can get no record of its own.
  int Find(const char* account, std::size_t hash) {
    int entry;
    // A hit skips the index lookup, so each distinct account byte string is resolved once; a
    // result of -1 is stored as well and found again later.
    if (by_account_.Find(account, hash, entry)) return entry;
    entry = Resolve(std::string_view(account, width_));
    by_account_.Insert(account, entry);
    return entry;
  }

  Balances& balances(int entry) { return entries_[static_cast<std::size_t>(entry)].balances; }

  // The record and balances of every entry.
  struct Entry {
    std::int64_t record = 0;
    Balances balances{};
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  int Resolve(std::string_view account) {
    std::int64_t record = 0;
    if (const IndexRecord found = FindRecord(context_, kChart, kByAccount, account)) {
      record = found.record;
    } else if (account.find('\0') != std::string_view::npos) {
      return -1;
    } else {
      // An account missing from the chart gets a new record named "Cuenta inexistente", so that
      // its lines still have a place to go; the profile picks the message shown when the insertion
      // fails.
      TableSlot& chart = Slot(context_, kChart);
      chart.ClearValues();
      chart.Set(1, account);
      chart.Set(2, "Cuenta inexistente");
      chart.Set(3, "0");
      record = InsertRecord(context_, kChart, context_.profile.recalc_insert_message_indexados);
    }
    // by_record_ keeps one entry per chart record, so account byte strings that resolve to the
    // same record add into one set of balances.
    const auto [at, added] = by_record_.emplace(record, static_cast<int>(entries_.size()));
    if (added) entries_.push_back(Entry{record, {}});
    return at->second;
  }

  StoreContext& context_;
  std::size_t width_;
  FixedWidthMap by_account_;
  std::unordered_map<std::int64_t, int> by_record_;
  std::vector<Entry> entries_;
};

// Reads EXTRA in blocks of whole records and adds every line into `accounts` and, in hundredths,
// into `booked`. Returns the debit and credit sums of the journal.
std::array<double, 2> AddJournal(StoreContext& context, Accounts& accounts, TrialBalance& booked) {
  // The layout is taken again here from the journal slot; RecalculateCompany's earlier call only
  // sized the account map.
  const JournalLayout layout = JournalLayoutOf(Slot(context, kJournal));
  const std::int64_t total = RecordCount(context, kJournal);
  const std::int64_t per_block =
      std::max<std::int64_t>(1, kJournalBlockBytes / static_cast<std::int64_t>(layout.length));
  std::array<double, 2> sums{0.0, 0.0};
  std::int64_t no_account = 0;
  std::int64_t bad_month = 0;
  int period = 0;
  // A read-only handle of its own reads the journal in order into one reused buffer, small
  // enough to stay in the processor's cache while its lines are added.
  TableSlot& extra = Slot(context, kJournal);
  // The slot's own stream is flushed first, so records still buffered in it reach the file before
  // this separate reader opens it.
  extra.data.flush();
  std::ifstream in(extra.data_path, std::ios::binary);
  if (!in) throw StopProgram("No se puede leer " + extra.data_path.string() + ".");
  std::vector<char> block(static_cast<std::size_t>(per_block) * layout.length);
  for (std::int64_t first = 0; first < total; first += per_block) {
    const std::int64_t count = std::min(per_block, total - first);
    in.read(block.data(), count * static_cast<std::streamsize>(layout.length));
    // Only whole records count: a short read at the end of the file leaves a partial record that
    // the division drops.
    const std::size_t lines = static_cast<std::size_t>(in.gcount()) / layout.length;
    // Lines go in batches: first their accounts' slots are fetched, then their balances, so
    // that the processor waits for memory once per batch rather than once per line.
    for (std::size_t i = 0; i < lines; i += kBatch) {
      struct Pending {
        const char* line;
        std::size_t hash;
        int period;
        int entry;
        int cell;  // debit periods 0-14, credit periods 15-29
      };
      std::array<Pending, kBatch> batch;
      std::size_t used = 0;
      for (std::size_t j = i; j < std::min(lines, i + kBatch); ++j) {
        const char* line = block.data() + j * layout.length;
        const char* account = line + layout.account;
        // A line whose account does not start with a digit is skipped without being counted and
        // leaves `period` unchanged.
        if (!IsDigit(account[0])) continue;
        period = PeriodOf(line, layout, period);
        // Periods 15 and above fall outside the balance block and are only counted for the report.
        if (period >= kPeriods) {
          ++bad_month;
          continue;
        }
        const std::size_t hash = accounts.Hash(account);
        accounts.Prefetch(hash);
        // `entry` and `cell` are placeholders here; the second pass fills them in once every
        // prefetch of the batch has been issued.
        batch[used++] = {line, hash, period, -1, 0};
      }
      for (std::size_t k = 0; k < used; ++k) {
        Pending& line = batch[k];
        // Find may insert a chart record, and entries_ may grow while it runs; the third pass
        // therefore reaches balances through the entry number again rather than through a pointer
        // kept from here.
        line.entry = accounts.Find(line.line + layout.account, line.hash);
        // Side '1' selects a debit cell and any other byte a credit cell: side '2' in period 3
        // gives cell 15 + 3 = 18.
        line.cell = (line.line[layout.side] == '1' ? 0 : kPeriods) + line.period;
        if (line.entry >= 0) __builtin_prefetch(&accounts.balances(line.entry)[line.cell]);
      }
      for (std::size_t k = 0; k < used; ++k) {
        const Pending& line = batch[k];
        if (line.entry < 0) {
          ++no_account;
          continue;
        }
        const double amount = AmountAt(line.line + layout.amount);
        accounts.balances(line.entry)[line.cell] += amount;
        if (line.cell < kPeriods) {
          sums[0] += amount;
          booked.Add(line.period, ToCents(amount), 0);
        } else {
          sums[1] += amount;
          // Credits go in negated, in the same way ChartTotals negates the chart's credit cells,
          // so the journal and chart totals compare alike.
          booked.Add(line.period, 0, -ToCents(amount));
        }
      }
    }
    context.port.Gauge(first + count, total);
  }
  // Skipped lines are reported once, with their counts, after the whole journal has been read.
  if (no_account > 0) context.report.Skip("apunte con cuenta no válida (byte 0)", no_account);
  if (bad_month > 0) context.report.Skip("apunte con mes mayor que 14", bad_month);
  return sums;
}

// The group accounts of the five levels while PLANC is walked in key 1 order.
class RollUp {
 public:
  RollUp(std::string& chart, std::size_t length, std::size_t balance_offset)
      : chart_(chart), length_(length), balance_offset_(balance_offset) {}

  void AddSubaccount(std::string_view code, const Balances& balances,
                     const std::array<int, kLevels>& lengths) {
    // Each level's current group takes the subaccount when its code equals the subaccount's first
    // lengths[k] characters. With lengths 2 and 4, code "4300001" adds into groups "43" and
    // "4300".
    for (int k = 0; k < kLevels; ++k) {
      if (code.substr(0, static_cast<std::size_t>(lengths[k])) != groups_[k].code) continue;
      for (std::size_t i = 0; i < balances.size(); ++i) groups_[k].balances[i] += balances[i];
    }
  }

  void StartGroup(int level, std::string_view code, std::int64_t record) {
    // The previous group of this level is written before its code and record are replaced.
    Flush(level);
    const std::size_t end = code.find_last_not_of(' ');
    // Trailing blanks are cut, so the group code can equal a prefix of a subaccount code; an
    // all-blank code becomes "".
    groups_[level].code = end == std::string_view::npos ? "" : code.substr(0, end + 1);
    groups_[level].record = record;
  }

  void FlushAll() {
    for (int level = 0; level < kLevels; ++level) Flush(level);
  }

 private:
  struct Group {
    std::int64_t record = 0;
    std::string code;
    Balances balances{};
  };

  // A group whose rounded debit and credit totals are both 0 keeps the zeros it was given.
  void Flush(int level) {
    Group& group = groups_[level];
    // Record 0 means that no group has been started at this level yet.
    if (group.record == 0) return;
    double debit = 0;
    double credit = 0;
    for (int i = 0; i < kPeriods; ++i) {
      // Cells are rounded to four decimals before summing, so a group holding only residues below
      // 0.00005 keeps the zeroed block its record already has.
      debit += std::nearbyint(group.balances[i] * 10000) / 10000;
      credit += std::nearbyint(group.balances[kPeriods + i] * 10000) / 10000;
    }
    if (debit != 0 || credit != 0) {
      LayBalances(group.balances, BalanceBlock(group.record));
    }
    // The sums are reset either way, so that the next group of this level starts from zero.
    group.balances.fill(0.0);
  }

  char* BalanceBlock(std::int64_t record) {
    // Chart records are numbered from 1.
    return chart_.data() + static_cast<std::size_t>(record - 1) * length_ + balance_offset_;
  }

  std::string& chart_;
  std::size_t length_;
  std::size_t balance_offset_;
  std::array<Group, kLevels> groups_;
};

// Adds to `totals` the balances of the subaccounts (level "0") of `chart`, PLANC's records in one
// text: by period, and by account for those with any amount.
void ChartTotals(std::string_view chart, std::size_t length, const TableSlot& plan,
                 RecalcTotals& totals) {
  const std::size_t code_offset = static_cast<std::size_t>(plan.Field(1).offset);
  const std::size_t code_width = static_cast<std::size_t>(plan.Field(1).stored_width);
  const std::size_t level_offset = static_cast<std::size_t>(plan.Field(3).offset);
  const std::size_t balance_offset = static_cast<std::size_t>(plan.Logical(12).offset);
  for (std::size_t at = 0; at + length <= chart.size(); at += length) {
    const char* bytes = chart.data() + at;
    // Only subaccounts, whose level byte is '0', enter the totals.
    if (bytes[level_offset] != '0') continue;
    const Balances balances = UnpackBalances(bytes + balance_offset);
    TrialBalance::Row account;
    for (int period = 0; period < kPeriods; ++period) {
      const Cents debit = ToCents(balances[static_cast<std::size_t>(period)]);
      const Cents credit = -ToCents(balances[static_cast<std::size_t>(kPeriods + period)]);
      totals.chart.Add(period, debit, credit);
      account.debit += debit;
      account.credit += credit;
    }
    if (account.zero()) continue;
    std::string_view code(bytes + code_offset, code_width);
    code = code.substr(0, code.find('\0'));
    const std::size_t first = code.find_first_not_of(' ');
    if (first == std::string_view::npos) continue;
    // The code is cut at its first byte 0 and then trimmed at both ends: "  4300  " becomes
    // "4300". A code that is all blanks is left out of the per-account totals.
    code = code.substr(first, code.find_last_not_of(' ') - first + 1);
    TrialBalance::Row& total = totals.chart_accounts[std::string(code)];
    total.debit += account.debit;
    total.credit += account.credit;
  }
}

// Clears the button's busy pointer and the gauge however the recalculation ends.
class BusyGauge {
 public:
  explicit BusyGauge(UserPort& port) : port_(port) {
    port_.SetBusy(true);
    port_.Gauge(-1);
  }
  ~BusyGauge() {
    port_.Gauge(0);
    port_.SetBusy(false);
  }
  BusyGauge(const BusyGauge&) = delete;
  BusyGauge& operator=(const BusyGauge&) = delete;

 private:
  UserPort& port_;
};

}  // namespace

RecalcTotals RecalculateCompany(StoreContext& context) {
  RecalcTotals totals;
  BusyGauge busy(context.port);
  // Code lengths of the five group levels, as the header gives them, used to match subaccounts to
  // groups.
  const std::array<int, kLevels> lengths = HeaderRecord(context.header).LevelLengths();

  // The account map is keyed on the full stored width of the journal's account field.
  Accounts accounts(context, JournalLayoutOf(Slot(context, kJournal)).account_width);
  const std::array<double, 2> sums = AddJournal(context, accounts, totals.journal);

  // The whole chart, new accounts included: its size grows with the number of accounts only.
  const TableSlot& plan = Slot(context, kChart);
  const std::size_t length = static_cast<std::size_t>(plan.record_length);
  const std::size_t balance_offset = static_cast<std::size_t>(plan.Logical(12).offset);
  // The balance block must fit inside the record, and the chart must have at least field 3, the
  // level byte.
  if (balance_offset + kBalanceBytes > length || plan.field_count() < 3) {
    throw StopProgram("La tabla " + plan.table + " no tiene el bloque de saldos completo.");
  }
  const std::size_t code_width = static_cast<std::size_t>(plan.Field(1).stored_width);
  const std::size_t level_offset = static_cast<std::size_t>(plan.Field(3).offset);
  const std::int64_t records = RecordCount(context, kChart);
  // The chart is read only after AddJournal, so that records inserted for missing accounts are
  // included in it.
  std::string chart = ReadBytes(context, kChart, 0, records * static_cast<std::int64_t>(length));
  const auto record_at = [&](std::int64_t record) {
    return chart.data() + static_cast<std::size_t>(record - 1) * length;
  };
  for (std::int64_t record = 1; record <= records; ++record) {
    // Every block is zeroed first, so accounts without lines and groups whose sums round to zero
    // end up with zeros.
    std::memset(record_at(record) + balance_offset, 0, kBalanceBytes);
  }
  for (const Accounts::Entry& entry : accounts.entries()) {
    // Entries whose record lies outside the chart just read are left out.
    if (entry.record < 1 || entry.record > records) continue;
    record_at(entry.record)[level_offset] = '0';  // an account with lines is a subaccount
    LayBalances(entry.balances, record_at(entry.record) + balance_offset);
  }

  RollUp groups(chart, length, balance_offset);
  std::int64_t walked = 0;
  // Key 1 orders records by account code, so a group's code comes before the codes that start with
  // it, and each subaccount meets its groups already started.
  for (IndexRecord at = FirstRecord(context, kChart, kByAccount); at;
       at = NextRecord(context, kChart)) {
    const std::int64_t record = at.record;
    if (record < 1 || record > records) continue;
    ++walked;
    const char* bytes = record_at(record);
    const std::string_view code(bytes + plan.Field(1).offset, code_width);
    const char level = bytes[level_offset];
    // Level '0' marks a subaccount, and '1' to '5' start a group of levels 0 to 4; records with
    // any other level byte are only counted for the gauge.
    if (level == '0') {
      groups.AddSubaccount(code, UnpackBalances(bytes + balance_offset), lengths);
    } else if (level >= '1' && level <= '5') {
      groups.StartGroup(level - '1', code, record);
      if (level == '1') context.port.Gauge(walked, records);
    }
  }
  // The groups still open after the last record are written here.
  groups.FlushAll();
  context.port.Gauge(walked, records);
  // The totals are taken from the chart text after the roll-up, as it is about to be written.
  ChartTotals(chart, length, plan, totals);

  WriteBytes(context, kChart, 0, chart);
  HeaderRecord header(context.header);
  header.SetDouble(HeaderField::kDebitSum, sums[0]);
  header.SetDouble(HeaderField::kCreditSum, sums[1]);
  // The header is written after the chart, and holds the unrounded debit and credit sums of the
  // journal.
  WriteHeaderRecord(context);
  return totals;
}

// Gathers the same journal and chart totals as RecalculateCompany from what is stored, without
// prefetching, counting skips or writing.
RecalcTotals TotalsAsWritten(StoreContext& context) {
  RecalcTotals totals;
  const JournalLayout layout = JournalLayoutOf(Slot(context, kJournal));
  const std::int64_t per_block =
      std::max<std::int64_t>(1, kJournalBlockBytes / static_cast<std::int64_t>(layout.length));
  const std::int64_t lines = RecordCount(context, kJournal);
  int period = 0;
  for (std::int64_t first = 0; first < lines; first += per_block) {
    const std::int64_t count = std::min(per_block, lines - first);
    const std::string block =
        ReadBytes(context, kJournal, first * static_cast<std::int64_t>(layout.length),
                  count * static_cast<std::int64_t>(layout.length));
    for (std::size_t at = 0; at + layout.length <= block.size(); at += layout.length) {
      const char* line = block.data() + at;
      if (!IsDigit(line[layout.account])) continue;
      period = PeriodOf(line, layout, period);
      // The same lines are skipped as in AddJournal: an account that does not start with a digit,
      // or a period of 15 and above.
      if (period >= kPeriods) continue;
      const Cents amount = ToCents(AmountAt(line + layout.amount));
      if (line[layout.side] == '1') {
        totals.journal.Add(period, amount, 0);
      } else {
        totals.journal.Add(period, 0, -amount);
      }
    }
  }

  const TableSlot& plan = Slot(context, kChart);
  const std::size_t length = static_cast<std::size_t>(plan.record_length);
  const int balance_position = plan.PositionOf(12);
  // A chart without field 12 or with fewer than three fields yields only the journal totals.
  if (balance_position == 0 || plan.field_count() < 3) return totals;
  const std::size_t balance_offset = static_cast<std::size_t>(plan.Field(balance_position).offset);
  // A balance block that would run past the record's end also yields only the journal totals.
  if (balance_offset + kBalanceBytes > length) return totals;
  const std::int64_t records = RecordCount(context, kChart);
  ChartTotals(ReadBytes(context, kChart, 0, records * static_cast<std::int64_t>(length)), length,
              plan, totals);
  return totals;
}

}  // namespace xfer
