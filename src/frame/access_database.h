// Access (Jet) databases, read through mdbtools' libmdb.
//
// The converters of Access-based packages open a .mdb file, list its tables and walk a table's
// rows, taking values by column name (without regard to case) or by position. A database is only
// read: the file is opened read-only and nothing is written beside it.
//
// Files are checked before libmdb sees them (header page, page size, length, the catalog's
// definition page, each table's definition page), so that a file that is not a Jet database, is
// cut short or damaged stops the program with a message naming the file instead of crashing.
// Jet 3 (Access 97) and Jet 4 files are read; Jet 3 texts are taken as Windows-1252. Memo values
// longer than 16384 bytes come back cut at that length.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xfer {

// Column types; kOther covers binary, OLE, replication id and scaled decimal columns.
enum class AccessType {
  kBoolean,
  kByte,
  kInteger,
  kLong,
  kCurrency,
  kSingle,
  kDouble,
  kDate,
  kText,
  kMemo,
  kOther
};

struct AccessDate {
  int year = 0;  // 0 for a Null value
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// One value of a row. A Null value is told apart from an empty text by IsNull().
class AccessValue {
 public:
  AccessValue() = default;  // Null
  static AccessValue Truth(bool value);
  static AccessValue Whole(AccessType type, std::int64_t value);    // byte, integer, long
  static AccessValue Real(AccessType type, double value);           // single, double, date
  static AccessValue CurrencyAmount(std::int64_t ten_thousandths);  // currency
  static AccessValue String(AccessType type, std::string utf8);     // text, memo, other

  bool IsNull() const { return null_; }
  AccessType type() const { return type_; }

  // The value as text: texts as stored (UTF-8); whole numbers in decimal; reals in the shortest
  // form that reads back exactly, "." as decimal point; currency with up to four decimals, trailing
  // zeros dropped ("12.5"); dates "dd/mm/yyyy", with " hh:mm:ss" when the time is not midnight;
  // booleans "True" or "False". Null gives "".
  std::string Text() const;

  // The value as a number: booleans -1 (true) and 0 as the database engine gives them; dates
  // their day number; texts their leading decimal number, or 0. Null gives 0.
  double Number() const;

  // Currency amounts exactly, in ten-thousandths; other values Number() * 10000, rounded.
  std::int64_t Currency() const;

  // Booleans as stored; numbers true when not 0; texts "True", "-1" and "1" (any case) true.
  // Null is false.
  bool IsTrue() const;

  // The day and time of a date value (other numbers are taken as day numbers; dd/mm/yyyy texts
  // are read). Null and unreadable values give all zeros.
  AccessDate Date() const;

 private:
  AccessType type_ = AccessType::kOther;
  bool null_ = true;
  std::int64_t whole_ = 0;  // byte, integer, long, currency (ten-thousandths), boolean (0/1)
  double real_ = 0;         // single, double, date
  std::string text_;        // text, memo, other
};

class AccessDatabase;
class AccessFile;  // the open file, shared by the database and its tables

// A pass over the rows of one table, in the order they are stored.
class AccessTable {
 public:
  AccessTable(AccessTable&&) noexcept;
  AccessTable& operator=(AccessTable&&) noexcept;
  ~AccessTable();

  const std::string& name() const;
  std::size_t ColumnCount() const;
  // REQUIRES: position < ColumnCount().
  const std::string& ColumnName(std::size_t position) const;
  AccessType ColumnType(std::size_t position) const;
  // The position of the column `name`, matched without regard to case; empty when none.
  std::optional<std::size_t> FindColumn(std::string_view name) const;

  // The number of rows the table definition records.
  std::size_t RowCount() const;

  // Moves to the next row; false after the last one. A damaged row stops the program.
  bool Next();

  // Values of the current row. REQUIRES: the last Next() returned true.
  const AccessValue& Value(std::size_t position) const;
  // Stops the program when the table has no column `name`.
  const AccessValue& Value(std::string_view name) const;

 private:
  friend class AccessDatabase;
  struct State;
  explicit AccessTable(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

class AccessDatabase {
 public:
  // Opens the database at `path` (matched without regard to case) for reading. Stops the program
  // when the file is missing, is not a Jet database, is cut short, damaged or unreadable.
  explicit AccessDatabase(const std::filesystem::path& path);
  AccessDatabase(AccessDatabase&&) noexcept;
  AccessDatabase& operator=(AccessDatabase&&) noexcept;
  ~AccessDatabase();

  const std::filesystem::path& path() const;

  // The names of the user tables, in catalog order (system tables left out).
  std::vector<std::string> TableNames() const;

  // Opens the table `name` (matched without regard to case) at its first row. Stops the program
  // when there is no such table or its definition is damaged. The table may outlive this object.
  AccessTable OpenTable(std::string_view name) const;

 private:
  std::shared_ptr<AccessFile> file_;
};

// The password the converters give when they open a protected database: the setting
// "AccessPassword", "quelmix" when it is not set. libmdb reads protected files without it.
std::string AccessPassword();

}  // namespace xfer
