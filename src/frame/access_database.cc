/*
 * Reads Jet databases through libmdb after checking their raw pages itself. AccessDatabase builds
 * a shared AccessFile, which checks header, page size, length and the catalog definition before
 * mdb_open sees the file, and which owns the libmdb handle. Each AccessTable holds that same
 * AccessFile, so the handle lives until the last table or database holding it is gone. OpenTable
 * checks a table's definition chain and usage maps, reads its columns and binds a buffer for each
 * memo and other column. Next fetches a row, and ReadRow turns every field into an AccessValue
 * kept in State. Every damage found stops the program through StopProgram.
 */
#include "frame/access_database.h"

// clang-format off
#include <glib.h>
#include <mdbtools.h>
// clang-format on

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "frame/jet_mask.h"
#include "frame/jet_text.h"
#include "frame/settings.h"
#include "platform/paths.h"
#include "platform/source_file.h"
#include "platform/text_trim.h"
#include "store/codecs.h"
#include "store/stop_program.h"
#include "store/text_encoding.h"

namespace xfer {
namespace {

// The catalog's definition page. A file needs a page of this number, and CheckFile checks its
// chain first.
constexpr std::uint32_t kCatalogPage = 2;
// The size of State::fields, so OpenTable refuses tables with more columns than this.
constexpr std::size_t kMaxColumns = 256;
constexpr std::int64_t kEpochDays = -25569;  // 30 December 1899 counted from 1 January 1970

// Reads four bytes at `at` as a little-endian number. The caller keeps at + 4 within `bytes`: in
// CheckFile the key area holds 0x2A bytes and is read at 0x3E - 0x18 = 0x26.
std::uint32_t Le32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The little-endian value of the first `width` bytes, at most 8: bytes 0x34 0x12 with width 2 give
// 0x1234.
std::uint64_t Le(const unsigned char* bytes, int width) {
  std::uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// The civil date of a day counted from 1 January 1970 (proleptic Gregorian).
void CivilFromDays(std::int64_t z, AccessDate& date) {
  // Day 0 traced: z = 719468 gives era 4, doe 135080, yoe 369, doy 306 and mp 10. That is day 1,
  // month 1 and year 369 + 1600 + 1 = 1970.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (date.month <= 2));
}

// A Jet day number: whole days from 30 December 1899 (negative before it), the time of day as
// the fraction, counted forward from midnight on either side.
AccessDate DateOfDayNumber(double number) {
  AccessDate date;
  // Non-finite numbers, and any beyond three million days either way, give the all-zero date.
  if (!std::isfinite(number) || std::fabs(number) > 3.0e6) return date;
  const double whole = std::trunc(number);
  auto days = static_cast<std::int64_t>(whole);
  // The fraction is taken by magnitude, so -1.25 is 29 December 1899 at 06:00. Seconds round to
  // the nearest, and a fraction that rounds up to a whole day carries one day into `days`.
  std::int64_t seconds = std::llround(std::fabs(number - whole) * 86400.0);
  if (seconds >= 86400) {
    seconds -= 86400;
    // A value of 1 (a Long) traced: days 1 plus the epoch shift is -25568, which is 31 December
    // 1899.
    days += 1;
  }
  CivilFromDays(days + kEpochDays, date);
  date.hour = static_cast<int>(seconds / 3600);
  date.minute = static_cast<int>(seconds / 60 % 60);
  date.second = static_cast<int>(seconds % 60);
  return date;
}

// Only the last two decimal digits are kept: 7 gives "07" and 2003 gives "03". Text builds a
// four-digit year from year / 100 and year.
std::string TwoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
         static_cast<char>('0' + value % 10);
}

// Lowers ASCII letters only; other bytes, including UTF-8 accented letters, are left as they are.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return lower;
}

// Any libmdb column type not listed here becomes kOther, which OpenTable binds and reads as text.
AccessType TypeOf(int column_type) {
  switch (column_type) {
    case MDB_BOOL:
      return AccessType::kBoolean;
    case MDB_BYTE:
      return AccessType::kByte;
    case MDB_INT:
      return AccessType::kInteger;
    case MDB_LONGINT:
      return AccessType::kLong;
    case MDB_MONEY:
      return AccessType::kCurrency;
    case MDB_FLOAT:
      return AccessType::kSingle;
    case MDB_DOUBLE:
      return AccessType::kDouble;
    case MDB_DATETIME:
      return AccessType::kDate;
    case MDB_TEXT:
      return AccessType::kText;
    case MDB_MEMO:
      return AccessType::kMemo;
    default:
      return AccessType::kOther;
  }
}

// The width of a fixed column's stored value; 0 for the others.
int StoredWidth(AccessType type) {
  // ReadRow requires a non-null field of these types to hold exactly this many bytes. A 0 marks
  // types whose length is free.
  switch (type) {
    case AccessType::kByte:
      return 1;
    case AccessType::kInteger:
      return 2;
    case AccessType::kLong:
    case AccessType::kSingle:
      return 4;
    case AccessType::kCurrency:
    case AccessType::kDouble:
    case AccessType::kDate:
      return 8;
    default:
      return 0;
  }
}

}  // namespace

// ---- AccessValue ----

AccessValue AccessValue::Truth(bool value) {
  // Each factory clears null_ and sets only the member its type uses; the others keep their zero
  // defaults.
  AccessValue v;
  v.type_ = AccessType::kBoolean;
  v.null_ = false;
  v.whole_ = value ? 1 : 0;
  return v;
}

AccessValue AccessValue::Whole(AccessType type, std::int64_t value) {
  AccessValue v;
  v.type_ = type;
  v.null_ = false;
  v.whole_ = value;
  return v;
}

AccessValue AccessValue::Real(AccessType type, double value) {
  AccessValue v;
  v.type_ = type;
  v.null_ = false;
  v.real_ = value;
  return v;
}

// The amount is a whole number of ten-thousandths, so 12.5 is 125000.
AccessValue AccessValue::CurrencyAmount(std::int64_t ten_thousandths) {
  return Whole(AccessType::kCurrency, ten_thousandths);
}

AccessValue AccessValue::String(AccessType type, std::string utf8) {
  AccessValue v;
  v.type_ = type;
  v.null_ = false;
  v.text_ = std::move(utf8);
  return v;
}

std::string AccessValue::Text() const {
  if (null_) return "";
  switch (type_) {
    case AccessType::kBoolean:
      return whole_ != 0 ? "True" : "False";
    case AccessType::kByte:
    case AccessType::kInteger:
    case AccessType::kLong:
      return std::to_string(whole_);
    case AccessType::kCurrency: {
      // The magnitude is taken in unsigned arithmetic, so the most negative amount does not
      // overflow. -125000 gives "-12" and decimals "15000" minus its leading 1, "5000". Trimmed,
      // that is "5", so the text is "-12.5".
      std::uint64_t magnitude =
          whole_ < 0 ? 0 - static_cast<std::uint64_t>(whole_) : static_cast<std::uint64_t>(whole_);
      std::string text = (whole_ < 0 ? "-" : "") + std::to_string(magnitude / 10000);
      std::string decimals = std::to_string(magnitude % 10000 + 10000).substr(1);
      while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
      return decimals.empty() ? text : text + "." + decimals;
    }
    case AccessType::kSingle:
      return RealText(static_cast<float>(real_));
    case AccessType::kDouble:
      return RealText(real_);
    case AccessType::kDate: {
      AccessDate date = Date();
      // 15 January 2003 at midnight gives "15/01/2003"; a time other than midnight adds "
      // hh:mm:ss".
      std::string text = TwoDigits(date.day) + "/" + TwoDigits(date.month) + "/" +
                         TwoDigits(date.year / 100) + TwoDigits(date.year);
      if (date.hour != 0 || date.minute != 0 || date.second != 0) {
        text += " " + TwoDigits(date.hour) + ":" + TwoDigits(date.minute) + ":" +
                TwoDigits(date.second);
      }
      return text;
    }
    default:
      return text_;
  }
}

double AccessValue::Number() const {
  if (null_) return 0;
  switch (type_) {
    case AccessType::kBoolean:
      // True gives -1, so Currency() of a true boolean is -10000.
      return whole_ != 0 ? -1 : 0;
    case AccessType::kByte:
    case AccessType::kInteger:
    case AccessType::kLong:
      return static_cast<double>(whole_);
    case AccessType::kCurrency:
      return static_cast<double>(whole_) / 10000.0;
    case AccessType::kSingle:
    case AccessType::kDouble:
    case AccessType::kDate:
      return real_;
    default: {
      // Blanks and tabs are trimmed and one leading '+' dropped, then the longest decimal prefix
      // is read. "+12.5abc" gives 12.5; a text that does not start with a number leaves 0.
      std::string_view text = TrimBlanks(text_, kSpaceOrTab);
      if (!text.empty() && text.front() == '+') text.remove_prefix(1);
      double number = 0;
      std::from_chars(text.data(), text.data() + text.size(), number);
      return number;
    }
  }
}

std::int64_t AccessValue::Currency() const {
  if (!null_ && type_ == AccessType::kCurrency) return whole_;
  // Values of other types are rounded to the nearest: a double 1.23456 gives 12346.
  return std::llround(Number() * 10000.0);
}

bool AccessValue::IsTrue() const {
  if (null_) return false;
  // Texts are compared trimmed and lowered, so " TRUE " counts and "yes" does not. Every other
  // type is true when Number() is not 0, which includes a boolean stored as 1.
  if (type_ == AccessType::kText || type_ == AccessType::kMemo || type_ == AccessType::kOther) {
    std::string text = Lower(TrimBlanks(text_, kSpaceOrTab));
    return text == "true" || text == "-1" || text == "1";
  }
  return Number() != 0;
}

AccessDate AccessValue::Date() const {
  if (null_) return {};
  // Texts are read as day/month/year with '/' between. Only month 1 to 12 and day 1 to 31 are
  // checked, and whatever follows the year is ignored. The time stays 0, so "15/01/2003 10:00"
  // gives 15 January 2003 at midnight.
  if (type_ == AccessType::kText || type_ == AccessType::kMemo || type_ == AccessType::kOther) {
    std::string_view text = TrimBlanks(text_, kSpaceOrTab);
    int day = 0;
    int month = 0;
    int year = 0;
    const char* end = text.data() + text.size();
    auto read = [&](const char* from, int& into) { return std::from_chars(from, end, into); };
    auto [after_day, e1] = read(text.data(), day);
    if (e1 != std::errc() || after_day == end || *after_day != '/') return {};
    auto [after_month, e2] = read(after_day + 1, month);
    if (e2 != std::errc() || after_month == end || *after_month != '/') return {};
    auto [after_year, e3] = read(after_month + 1, year);
    if (e3 != std::errc() || month < 1 || month > 12 || day < 1 || day > 31) return {};
    return AccessDate{year, month, day};
  }
  return DateOfDayNumber(Number());
}

// ---- AccessDatabase ----

class AccessFile {
 public:
  std::filesystem::path path;
  SourceFile file;
  // Set by CheckFile from the version byte: 2048 for Jet 3, 4096 otherwise. Page reads in these
  // units.
  std::size_t page_size = 4096;
  // The number of whole pages in the file. CheckFile refuses a length that is not a multiple of
  // page_size.
  std::uint64_t page_count = 0;
  bool jet3 = false;
  // Makes CheckDefinition return at once, so no raw-page check runs on such a file.
  bool encrypted = false;
  // Set by the AccessDatabase constructor after CheckFile, and closed by the destructor.
  MdbHandle* mdb = nullptr;

  // `path` keeps what ResolvePath returns. Every message and mdb_open use that form.
  explicit AccessFile(const std::filesystem::path& p) : path(ResolvePath(p)), file(path) {}
  ~AccessFile() {
    if (mdb != nullptr) mdb_close(mdb);
  }
  AccessFile(const AccessFile&) = delete;
  AccessFile& operator=(const AccessFile&) = delete;

  // Every damage found ends in this StopProgram, naming the file, with `why` completing the
  // sentence.
  [[noreturn]] void Damaged(const std::string& why) const {
    throw StopProgram("La base de datos " + path.string() + " está dañada: " + why + ".");
  }

  std::string Page(std::uint64_t number) {
    std::string page = file.Read(number * page_size, page_size);
    // A short read, at the end of the file or past it, is damage rather than a part page.
    if (page.size() != page_size) Damaged("no se puede leer la página " + std::to_string(number));
    return page;
  }

  // The header page, the length of the file and the catalog's definition page.
  void CheckFile() {
    if (!file.exists())
      throw StopProgram("No se encuentra la base de datos " + path.string() + ".");
    const std::string header = file.Read(0, 0x20);
    // The signature needs a first byte of 0 and, from offset 4, one of the two 16-byte engine
    // names. Without it the version is taken as 0xFF, so a foreign file and a version above 5 get
    // the same message.
    const bool signature = header.size() == 0x20 && header[0] == '\0' &&
                           (header.compare(4, 16, std::string("Standard Jet DB\0", 16)) == 0 ||
                            header.compare(4, 16, std::string("Standard ACE DB\0", 16)) == 0);
    const auto version = signature ? static_cast<unsigned char>(header[0x14]) : 0xFF;
    if (version > 0x05) {
      throw StopProgram("El archivo " + path.string() + " no es una base de datos de Access.");
    }
    // Version 0 is Jet 3 with 2048-byte pages; every other accepted version, 1 to 5, uses 4096.
    jet3 = version == 0;
    page_size = jet3 ? 2048 : 4096;
    // libmdb unmasks the pages of an encrypted database; the checks below read raw pages.
    std::string key_area = file.Read(0x18, 0x2A);
    // A file too short to hold the whole key area leaves encrypted false.
    if (key_area.size() == 0x2A) {
      JetMask(kJetHeaderKey, key_area.data(), key_area.size());
      encrypted = Le32(key_area, 0x3E - 0x18) != 0;
    }
    page_count = file.size() / page_size;
    // Refused when the length is not whole pages, or when the catalog page itself is beyond the
    // last page.
    if (file.size() % page_size != 0 || page_count <= kCatalogPage) {
      throw StopProgram("La base de datos " + path.string() +
                        " está incompleta: el archivo está cortado.");
    }
    CheckDefinition(kCatalogPage);
  }

  // A table definition: its chain of definition pages and the pages its usage maps point at.
  void CheckDefinition(std::uint64_t first) {
    if (encrypted) return;
    std::uint64_t number = first;
    // `chained` counts the pages followed. A chain that loops back is therefore reported after
    // page_count steps instead of running forever.
    for (std::uint64_t chained = 0;; ++chained) {
      if (number >= page_count || chained >= page_count) {
        Damaged("la definición de tabla de la página " + std::to_string(first) +
                " apunta fuera del archivo");
      }
      const std::string page = Page(number);
      // Every page of the chain must carry type byte 0x02 first.
      if (page[0] != 0x02) {
        Damaged("la página " + std::to_string(number) + " no es una definición de tabla");
      }
      if (number == first) {
        // The two usage-map pointers sit at offset 35 in Jet 3 and 55 in Jet 4, and only the first
        // page's are checked.
        const std::size_t maps = jet3 ? 35 : 55;
        CheckMapRow(Le32(page, maps), first);      // its pages
        CheckMapRow(Le32(page, maps + 4), first);  // its pages with free room
      }
      // The next page of the chain is read at offset 4; 0 ends the chain.
      number = Le32(page, 4);
      if (number == 0) break;
    }
  }

  // The row that holds a table's usage map: `pointer` is its page times 256 plus its row.
  void CheckMapRow(std::uint32_t pointer, std::uint64_t table_page) {
    // Example: pointer 0x0A03 names row 3 of page 10.
    const std::uint64_t number = pointer >> 8;
    const std::size_t row = pointer & 0xFF;
    const std::size_t rows_at = jet3 ? 8 : 12;
    bool sound = number < page_count;
    if (sound) {
      const std::string page = Page(number);
      // The row count is a little-endian 16-bit number at offset 8 (Jet 3) or 12 (Jet 4). It is
      // followed by one two-byte offset per row.
      const std::size_t rows = static_cast<unsigned char>(page[rows_at]) |
                               (static_cast<unsigned char>(page[rows_at + 1]) << 8);
      const std::size_t offset_at = rows_at + 2 + 2 * row;
      // The page must have type byte 0x01, the row must exist, and its offset entry must lie
      // inside the page.
      sound = page[0] == 0x01 && row < rows && offset_at + 1 < page_size;
      if (sound) {
        // Only the low 13 bits of the entry give the row's start. That start must fall after the
        // offset entry and within the page.
        const std::size_t start = (static_cast<unsigned char>(page[offset_at]) |
                                   (static_cast<unsigned char>(page[offset_at + 1]) << 8)) &
                                  0x1FFF;
        sound = start > offset_at && start < page_size;
      }
    }
    if (!sound) {
      Damaged("el mapa de páginas de la tabla de la página " + std::to_string(table_page) +
              " no se encuentra");
    }
  }

  std::string TextOf(const void* bytes, int size) const {
    std::string_view raw(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
    // Jet 3 text is converted as Windows-1252; Jet 4 text goes through JetTextToUtf8.
    return jet3 ? Cp1252ToUtf8(raw) : JetTextToUtf8(raw);
  }
};

AccessDatabase::AccessDatabase(const std::filesystem::path& path)
    : file_(std::make_shared<AccessFile>(path)) {
  // The raw checks run before mdb_open, so libmdb opens only files that pass them. They also set
  // jet3 and encrypted for the later checks.
  file_->CheckFile();
  file_->mdb = mdb_open(file_->path.c_str(), MDB_NOFLAGS);
  if (file_->mdb == nullptr) {
    throw StopProgram("No se puede leer la base de datos " + file_->path.string() + ".");
  }
  // The catalog read here is what TableNames and OpenTable walk.
  if (mdb_read_catalog(file_->mdb, MDB_TABLE) == nullptr) {
    file_->Damaged("no se puede leer el catálogo de tablas");
  }
}

AccessDatabase::AccessDatabase(AccessDatabase&&) noexcept = default;
AccessDatabase& AccessDatabase::operator=(AccessDatabase&&) noexcept = default;
AccessDatabase::~AccessDatabase() = default;

const std::filesystem::path& AccessDatabase::path() const { return file_->path; }

std::vector<std::string> AccessDatabase::TableNames() const {
  std::vector<std::string> names;
  MdbHandle* mdb = file_->mdb;
  // Catalog order is kept. Entries that are not tables, or that mdb_is_user_table rejects, are
  // skipped.
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry)) {
      names.emplace_back(entry->object_name);
    }
  }
  return names;
}

// ---- AccessTable ----

struct AccessTable::State {
  std::shared_ptr<AccessFile> file;
  MdbTableDef* table = nullptr;
  std::string name;
  std::vector<std::string> column_names;
  std::vector<std::u16string> folded_names;
  std::vector<AccessType> types;
  std::vector<std::vector<char>> bound;  // memo and other columns, converted by libmdb
  // The lengths libmdb reports for the bound columns. ReadRow clamps them to their buffer's size.
  std::vector<int> bound_lengths;
  std::vector<AccessValue> values;
  // Filled by mdb_crack_row for each row, hence the kMaxColumns limit in OpenTable.
  std::array<MdbField, kMaxColumns> fields{};
  // Set once mdb_fetch_row fails; from then on Next answers false without calling libmdb.
  bool finished = false;

  ~State() {
    // Frees the table definition. The `file` member is destroyed afterwards, so the libmdb handle
    // outlives the definition.
    if (table != nullptr) mdb_free_tabledef(table);
  }

  void ReadRow() {
    MdbHandle* mdb = table->entry->mdb;
    int start = 0;
    std::size_t size = 0;
    // The code takes cur_row - 1 as the row just fetched. A cur_row of 0, a row libmdb cannot
    // find, a negative start or a row reaching past the page end are all damage.
    if (table->cur_row == 0 ||
        mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &size) != 0 || start < 0 ||
        static_cast<std::size_t>(start) + size > file->page_size) {
      file->Damaged("una fila de la tabla " + name + " está fuera de su página");
    }
    const int cracked = mdb_crack_row(table, start, size, fields.data());
    // mdb_crack_row must report exactly one field per column.
    if (cracked != static_cast<int>(types.size())) {
      file->Damaged("una fila de la tabla " + name + " no se puede leer");
    }
    for (std::size_t i = 0; i < types.size(); ++i) {
      const MdbField& field = fields[i];
      const AccessType type = types[i];
      if (type == AccessType::kBoolean) {
        // A boolean is read from its field's null flag, a clear flag meaning true, so a boolean
        // value is never Null.
        values[i] = AccessValue::Truth(!field.is_null);
        continue;
      }
      if (field.is_null) {
        values[i] = AccessValue();
        continue;
      }
      const int width = StoredWidth(type);
      const auto* bytes = static_cast<const unsigned char*>(field.value);
      // Fixed types must hold exactly their StoredWidth bytes, so the reads below never run past
      // the value.
      if (width != 0 && (field.siz != width || bytes == nullptr)) {
        file->Damaged("un valor de la columna " + column_names[i] + " de la tabla " + name +
                      " no tiene su tamaño");
      }
      switch (type) {
        case AccessType::kByte:
          values[i] = AccessValue::Whole(type, bytes[0]);
          break;
        case AccessType::kInteger:
          // The casts to signed types sign-extend: bytes 0xFF 0xFF give -1.
          values[i] = AccessValue::Whole(type, static_cast<std::int16_t>(Le(bytes, 2)));
          break;
        case AccessType::kLong:
          values[i] = AccessValue::Whole(type, static_cast<std::int32_t>(Le(bytes, 4)));
          break;
        case AccessType::kCurrency:
          values[i] = AccessValue::CurrencyAmount(static_cast<std::int64_t>(Le(bytes, 8)));
          break;
        case AccessType::kSingle:
          // The bits are reinterpreted, not converted: 4 bytes as a float, 8 as a double. Dates
          // stay as their day number.
          values[i] = AccessValue::Real(
              type, std::bit_cast<float>(static_cast<std::uint32_t>(Le(bytes, 4))));
          break;
        case AccessType::kDouble:
        case AccessType::kDate:
          values[i] = AccessValue::Real(type, std::bit_cast<double>(Le(bytes, 8)));
          break;
        case AccessType::kText:
          values[i] = AccessValue::String(
              type, field.siz > 0 ? file->TextOf(field.value, field.siz) : std::string());
          break;
        default: {
          // Memo and other values are copied from the bound buffer, their reported length clamped
          // between 0 and the buffer size.
          const int length =
              std::max(0, std::min(bound_lengths[i], static_cast<int>(bound[i].size())));
          values[i] = AccessValue::String(
              type, std::string(bound[i].data(), static_cast<std::size_t>(length)));
          break;
        }
      }
    }
  }
};

AccessTable AccessDatabase::OpenTable(std::string_view name) const {
  AccessFile& handle = *file_;
  MdbHandle* mdb = handle.mdb;
  // Names are compared as folded by FoldedName, so case is ignored, and the first table in the
  // catalog that matches is taken.
  const std::u16string wanted = FoldedName(name);
  MdbCatalogEntry* found = nullptr;
  for (unsigned i = 0; i < mdb->num_catalog && found == nullptr; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (entry->object_type == MDB_TABLE && FoldedName(entry->object_name) == wanted) found = entry;
  }
  if (found == nullptr) {
    throw StopProgram("La base de datos " + handle.path.string() + " no tiene la tabla " +
                      std::string(name) + ".");
  }
  // The table's definition chain and usage maps are checked raw before libmdb reads them.
  handle.CheckDefinition(found->table_pg);

  auto state = std::make_unique<AccessTable::State>();
  state->file = file_;
  state->name = found->object_name;
  state->table = mdb_read_table(found);
  // A missing definition, usage map or column list, zero columns, or more columns than `fields`
  // holds are all damage.
  if (state->table == nullptr || state->table->usage_map == nullptr ||
      mdb_read_columns(state->table) == nullptr || state->table->num_cols == 0 ||
      state->table->num_cols > kMaxColumns) {
    handle.Damaged("no se puede leer la definición de la tabla " + state->name);
  }
  const std::size_t count = state->table->num_cols;
  state->bound.resize(count);
  state->bound_lengths.resize(count);
  state->values.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    auto* column = static_cast<MdbColumn*>(g_ptr_array_index(state->table->columns, i));
    state->column_names.emplace_back(column->name);
    state->folded_names.push_back(FoldedName(column->name));
    const AccessType type = TypeOf(column->col_type);
    state->types.push_back(type);
    if (type == AccessType::kMemo || type == AccessType::kOther) {
      // The zeroed buffer holds bind_size + 1 bytes. libmdb numbers bound columns from 1, hence i
      // + 1.
      state->bound[i].assign(mdb->bind_size + 1, '\0');
      mdb_bind_column(state->table, static_cast<int>(i + 1), state->bound[i].data(),
                      &state->bound_lengths[i]);
    }
  }
  // Puts the table before its first row, so the first Next reads row one.
  mdb_rewind_table(state->table);
  return AccessTable(std::move(state));
}

AccessTable::AccessTable(std::unique_ptr<State> state) : state_(std::move(state)) {}
AccessTable::AccessTable(AccessTable&&) noexcept = default;
AccessTable& AccessTable::operator=(AccessTable&&) noexcept = default;
AccessTable::~AccessTable() = default;

const std::string& AccessTable::name() const { return state_->name; }
std::size_t AccessTable::ColumnCount() const { return state_->types.size(); }
const std::string& AccessTable::ColumnName(std::size_t position) const {
  return state_->column_names.at(position);
}
AccessType AccessTable::ColumnType(std::size_t position) const {
  return state_->types.at(position);
}

std::optional<std::size_t> AccessTable::FindColumn(std::string_view name) const {
  const std::u16string wanted = FoldedName(name);
  // A linear search over the names folded at open; when two names fold alike, the first wins.
  for (std::size_t i = 0; i < state_->folded_names.size(); ++i) {
    if (state_->folded_names[i] == wanted) return i;
  }
  return std::nullopt;
}

std::size_t AccessTable::RowCount() const { return state_->table->num_rows; }

bool AccessTable::Next() {
  // libmdb starts over when asked past the end.
  if (state_->finished) return false;
  // `finished` stays set, so every later call answers false.
  if (!mdb_fetch_row(state_->table)) {
    state_->finished = true;
    return false;
  }
  state_->ReadRow();
  return true;
}

const AccessValue& AccessTable::Value(std::size_t position) const {
  // Values are replaced in place by each Next(), so a reference kept across Next() shows the new
  // row.
  return state_->values.at(position);
}

const AccessValue& AccessTable::Value(std::string_view name) const {
  std::optional<std::size_t> position = FindColumn(name);
  if (!position) {
    throw StopProgram("La tabla " + state_->name + " no tiene la columna " + std::string(name) +
                      ".");
  }
  // The position comes from FindColumn, so the unchecked indexing stays in range.
  return state_->values[*position];
}

std::string AccessPassword() { return ReadSetting("AccessPassword", "", "quelmix"); }

}  // namespace xfer
