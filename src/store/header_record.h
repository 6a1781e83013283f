// The company header record: the first 182 bytes of a company header file (description ".QXt").
//
// Its fields follow one another without gaps; texts are padded with blanks and numbers are
// little-endian. Callers name a field instead of counting offsets:
//
//   HeaderRecord header(context.header);
//   header.SetText(HeaderField::kLevelLengths, "234  ");
//   header.SetDouble(HeaderField::kDebitSum, 0.0);
//
// The header channel functions below move the record between StoreContext::header and the file
// open on StoreContext::header_channel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "store/store_context.h"

namespace xfer {

inline constexpr std::size_t kHeaderSize = 182;

// A field of the header record: byte offset and width.
struct HeaderSpan {
  std::size_t offset;
  std::size_t width;
};

struct HeaderField {
  static constexpr HeaderSpan kCode{0, 2};            // company code, two characters
  static constexpr HeaderSpan kName{2, 23};           // company name
  static constexpr HeaderSpan kLevelLengths{25, 5};   // group level lengths, one digit each
  static constexpr HeaderSpan kAccountLength{30, 4};  // account length text ("0010")
  static constexpr HeaderSpan kNumbers{41, 40};       // the two longs and four doubles at 41-80
  static constexpr HeaderSpan kDebitSum{49, 8};       // double: sum of the journal's debits
  static constexpr HeaderSpan kCreditSum{57, 8};      // double: sum of the journal's credits
  static constexpr HeaderSpan kFlag81{81, 1};
  static constexpr HeaderSpan kConstant85{85, 2};
  static constexpr HeaderSpan kConstant87{87, 2};
  static constexpr HeaderSpan kFirstMonth{89, 2};  // first month of the fiscal year, two digits
  static constexpr HeaderSpan kFiscalYear{91, 2};  // fiscal year, last two digits
  static constexpr HeaderSpan kFlag94{94, 1};
  static constexpr HeaderSpan kBlanks95{95, 8};
  static constexpr HeaderSpan kFlag103{103, 1};
  static constexpr HeaderSpan kFlag104{104, 1};
  static constexpr HeaderSpan kCounter126{126, 6};
  static constexpr HeaderSpan kDataFolder{134, 40};  // folder of the company, no final separator
  static constexpr HeaderSpan kLong176{176, 4};
};

// A typed view over a header buffer; it owns nothing.
class HeaderRecord {
 public:
  // REQUIRES: bytes.size() == kHeaderSize, for as long as the view is used.
  explicit HeaderRecord(std::string& bytes) : bytes_(bytes) {}

  // The field's bytes as they stand.
  std::string Text(HeaderSpan field) const { return bytes_.substr(field.offset, field.width); }
  // Stores `text` left-justified, padded with blanks or cut to the field's width.
  void SetText(HeaderSpan field, std::string_view text);
  // Fills the field with bytes of code 0.
  void Clear(HeaderSpan field);

  // REQUIRES: field.width == 8.
  double Double(HeaderSpan field) const;
  void SetDouble(HeaderSpan field, double value);
  // REQUIRES: field.width == 4.
  std::int32_t Long(HeaderSpan field) const;
  void SetLong(HeaderSpan field, std::int32_t value);

  // Two digits, whatever the number of digits of the year given ("03" for 2003 and for 3).
  void SetFiscalYear(int year);
  // REQUIRES: 1 <= month <= 12.
  void SetFirstMonth(int month);

  // The five group level lengths of bytes 25-29, each character a digit, a blank (or anything
  // else) giving 0.
  std::array<int, 5> LevelLengths() const;

 private:
  std::string& bytes_;
};

// Opens `path` (matched without regard to case; created empty when missing) for reading and
// writing as the header channel, and remembers it in context.header_path. Throws std::system_error
// when it cannot be opened.
void OpenHeaderChannel(StoreContext& context, const std::filesystem::path& path);

// Closes the header channel if it is open.
void CloseHeaderChannel(StoreContext& context);

// Reads the first 182 bytes of the header channel into context.header; a shorter file leaves
// bytes of code 0 after what it holds. REQUIRES: the header channel is open.
void ReadHeaderRecord(StoreContext& context);

// Writes context.header at byte 0 of the header channel and flushes it. Throws std::system_error
// when the channel is not open or the write fails.
void WriteHeaderRecord(StoreContext& context);

// The first 182 bytes of the header file `path` (bytes of code 0 after a short file; all zeros for
// a file that cannot be read). Does not touch the header channel.
std::string ReadHeaderFile(const std::filesystem::path& path);

}  // namespace xfer
