// The records of the Tinfor files, as views into the bytes of one record.
//
// Each Parse function takes one whole record, as a TinforPass hands it to its sinks, and returns
// its fields as they stand in the file; texts are still code page 850 and padded with blanks,
// numbers still packed. The views live as long as the record's bytes.
//
// Layouts (offset, width):
//   pcta  56 bytes: code 2/9 (a "-" in it counts as a blank), name 11/30
//   cpac 348 bytes: code 2/9, name 11/40, street 91/40, postal code and town 171/40,
//                   province 211/40, tax number 251/15, extra 266/20, extra 286/10
//   acum 184 bytes: year 3/3 (packed), account 6/9, balance 15/6 (packed, signed)
//   asie  80 bytes: mark 0 (0x40 live), year 2/3 (packed), month 5/2, account 12/9, day 21/2,
//                   entry 25/5, concept 31/25, debit 56/5, credit 61/5 (packed)
//   liva 320 bytes: mark 1 ("A" live), book 3/1, date 4/5 (packed YYYYMMDD), account 11/9,
//                   tax number 20/15, name 35/80, invoice 140/12, three lines of base, rate and
//                   amount at 159/164/167, 177/182/185, 195/200/203 (5, 2, 5 bytes, packed)
//   inve 192 bytes: mark 0 (0x40 live), account 2/9, description 14/30, texts 44/30 and 74/30,
//                   dates 134/5, 139/5 and 148/5 (packed YYYYMMDD), rate 145/2 (packed rate),
//                   ledger account 159/9, value 186/5 (packed)
//   mgr3  36 bytes: code 3/3, name 6/30
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace xfer::tinfor {

inline constexpr char kLiveMark = 0x40;
inline constexpr std::size_t kAsieConceptWidth = 25;

struct PctaRecord {
  std::string_view code;
  std::string_view name;
};
PctaRecord ParsePcta(std::string_view record);

struct CpacRecord {
  std::string_view code;
  std::string_view name;
  std::string_view street;
  std::string_view postal_town;
  std::string_view province;
  std::string_view tax_number;
  std::string_view extra10;  // copied unchanged to DATOS field 10
  std::string_view extra11;  // copied unchanged to DATOS field 11
};
CpacRecord ParseCpac(std::string_view record);

struct AcumRecord {
  std::string_view year;  // packed number
  std::string_view account;
  std::string_view balance;  // packed number, signed
};
AcumRecord ParseAcum(std::string_view record);

struct AsieRecord {
  bool live;
  std::string_view year;  // packed year
  std::string_view month;
  std::string_view account;
  std::string_view day;
  std::string_view entry;
  std::string_view text;    // the concept of the line
  std::string_view debit;   // packed amount
  std::string_view credit;  // packed amount
};
// Inline: the journal is parsed line by line twice per run (years, then lines).
inline AsieRecord ParseAsie(std::string_view r) {
  return {r[0] == kLiveMark,
          r.substr(2, 3),
          r.substr(5, 2),
          r.substr(12, 9),
          r.substr(21, 2),
          r.substr(25, 5),
          r.substr(31, kAsieConceptWidth),
          r.substr(56, 5),
          r.substr(61, 5)};
}

struct LivaLine {
  std::string_view base;    // packed number
  std::string_view rate;    // packed rate
  std::string_view amount;  // packed number
};
struct LivaRecord {
  bool live;
  char book;
  std::string_view date;  // packed number YYYYMMDD
  std::string_view account;
  std::string_view tax_number;
  std::string_view name;
  std::string_view invoice;
  std::array<LivaLine, 3> lines;
};
LivaRecord ParseLiva(std::string_view record);

struct InveRecord {
  bool live;
  std::string_view account;
  std::string_view description;
  std::string_view text1;
  std::string_view text2;
  std::string_view date1;  // packed amounts YYYYMMDD
  std::string_view date2;
  std::string_view rate;  // packed rate
  std::string_view date3;
  std::string_view ledger_account;
  std::string_view value;  // packed amount
};
InveRecord ParseInve(std::string_view record);

struct Mgr3Record {
  std::string_view code;
  std::string_view name;
};
Mgr3Record ParseMgr3(std::string_view record);

}  // namespace xfer::tinfor
