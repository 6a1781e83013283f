/*
 * Manages the company files of a data folder, where a file belongs to the company whose
 * two-character code sits at positions 6 and 7 of its name. CodeInUse scans the folder for a
 * regular file of a code. The overwrite steps use it to ask before removing an existing company's
 * files, and FirstFreeCode uses it to pick the lowest unused code from 01 to 99. HeaderBase and
 * FreeHeaderName turn a description into a header file name, and CreateCompany fills in the new
 * header record and writes it.
 */
#include "store/company.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/paths.h"
#include "platform/text_trim.h"
#include "store/company_files.h"
#include "store/header_record.h"
#include "store/message_table.h"
#include "store/stop_program.h"
#include "store/table_dictionary.h"
#include "store/text_encoding.h"

namespace xfer {

namespace fs = std::filesystem;

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

fs::path FolderOrCurrent(const fs::path& folder) { return folder.empty() ? fs::path(".") : folder; }

// True when some regular file of `folder` belongs to `code`. Sets `error` when the folder cannot
// be read.
bool CodeInUse(const fs::path& folder, std::string_view code, std::error_code& error) {
  // An unreadable folder sets `error` and stops the scan; callers check it before trusting a
  // false.
  for (fs::directory_iterator it(FolderOrCurrent(folder), error), end; !error && it != end;
       it.increment(error)) {
    // A folder whose name matches does not count.
    if (IsCompanyFileName(it->path().filename().string(), code) && !it->is_directory()) {
      return true;
    }
  }
  return false;
}

std::string TwoDigitCode(int n) {
  char code[3];
  std::snprintf(code, sizeof code, "%02d", n);
  return code;
}

// The number a code starts with, read like a leading decimal number: blanks skipped, digits read
// up to the first other character. "01" gives 1, "00", "" and "AB" give 0.
long LeadingDigits(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

bool IsCompanyFileName(std::string_view name, std::string_view code) {
  // Example: "PLANC01.QXd" belongs to code "01", because indexes 5 and 6 hold "01" without regard
  // to case and a '.' follows; "PLANC011" belongs to no code.
  if (code.size() != 2 || name.size() < 7) return false;
  if (Upper(name[5]) != Upper(code[0]) || Upper(name[6]) != Upper(code[1])) return false;
  return name.size() == 7 || name[7] == '.';
}

namespace {

// Tells the user why the company of `code` cannot be overwritten; answers false.
bool CannotOverwrite(StoreContext& context, const std::string& code, const std::error_code& error) {
  std::error_code ignored;
  // A missing data folder gets its own message rather than the system error text.
  if (!fs::is_directory(FolderOrCurrent(context.data_folder), ignored)) {
    context.port.Tell("Directorio destino no existe");
  } else {
    context.port.Tell("No se puede sobrescribir la empresa " + Cp1252ToUtf8(code) + " en " +
                      context.data_folder.string() + ": " + error.message());
  }
  return false;
}

}  // namespace

bool AskOverwrite(StoreContext& context) {
  const std::string code = context.company_code.substr(0, 2);
  std::error_code error;
  const bool in_use = CodeInUse(context.data_folder, code, error);
  if (error) return CannotOverwrite(context, code, error);
  if (!in_use) return true;
  const Answer answer = context.port.ShowMessage(
      "La empresa " + Cp1252ToUtf8(code) + " ya existe  y se sobrescribirá", "", Icon::kWarning,
      Buttons::kOkCancel);
  if (answer == Answer::kOk) return true;
  // On cancel, the open tables and the header channel are closed before returning false.
  CloseTables(context);
  CloseHeaderChannel(context);
  return false;
}

bool ClearOldCompany(StoreContext& context) {
  const std::string code = context.company_code.substr(0, 2);
  std::error_code error;
  const bool in_use = CodeInUse(context.data_folder, code, error);
  // The folder is scanned here and not taken from an earlier answer; an error while removing files
  // is reported like a read error.
  if (!error && !in_use) return true;
  if (!error) RemoveCompanyFiles(context, code, error);
  return error ? CannotOverwrite(context, code, error) : true;
}

bool ConfirmOverwrite(StoreContext& context) {
  // && skips ClearOldCompany unless AskOverwrite agreed, so files are removed only after the user
  // confirmed.
  return AskOverwrite(context) && ClearOldCompany(context);
}

fs::path FreeHeaderName(StoreContext& context, const fs::path& base) {
  int& n = context.header_name_counter;
  // Unless the profile keeps the counter, numbering restarts with "~1" on each call; when it is
  // kept, the first suffix follows the last one used.
  if (!context.profile.header_counter_not_reset) n = 0;
  const std::string stem = base.string();
  fs::path name = stem + ".QXt";
  while (FileExists(name)) {
    const fs::path existing = ResolvePath(name);
    std::string record = ReadHeaderFile(existing);
    // A header whose first two bytes are this company's code is reused and loaded into
    // context.header. Otherwise the next numbered name is tried, so a "Plan.QXt" of another
    // company leads to "Plan~1.QXt".
    if (record.substr(0, 2) == context.company_code.substr(0, 2)) {
      context.header = std::move(record);
      return existing;
    }
    ++n;
    name = stem + "~" + std::to_string(n) + ".QXt";
  }
  return name;
}

namespace {

// Message 181 is empty, like every entry; the literal says what happened.
std::string NoFreeCodeText() {
  return Message(MessageTable::kNoFreeCode) + "No hay espacio en el directorio";
}

}  // namespace

fs::path HeaderBase(const StoreContext& context, std::string_view description) {
  // Room for the longest ending FreeHeaderName gives ("~99.QXt") within a file name of 255
  // bytes: a long name of accented letters is cut, a whole letter at a time, not refused.
  constexpr std::size_t kLongestStem = 255 - 7;
  std::string name = CleanFileName(description);
  std::string stem = Cp1252ToUtf8(name);
  // Each pass drops one Windows-1252 byte, which is a whole letter, and trims any blanks the cut
  // exposes, until the UTF-8 stem fits in 248 bytes.
  while (stem.size() > kLongestStem) {
    name.pop_back();
    stem = Cp1252ToUtf8(TrimBlanks(name));
  }
  return JoinPath(context.data_folder, stem);
}

std::string FirstFreeCode(const fs::path& folder, const std::vector<std::string>& excluded) {
  for (int n = 1; n <= 99; ++n) {
    const std::string code = TwoDigitCode(n);
    if (std::find(excluded.begin(), excluded.end(), code) != excluded.end()) continue;
    std::error_code error;
    // A code whose check hits a folder error is passed over, never returned as free.
    if (!CodeInUse(folder, code, error) && !error) return code;
  }
  return "";
}

std::string FirstFreeCode(const fs::path& folder, std::string_view excluded) {
  std::vector<std::string> codes;
  if (!excluded.empty()) codes.emplace_back(excluded);
  return FirstFreeCode(folder, codes);
}

std::string FreeCompanyCode(StoreContext& context, const fs::path& folder,
                            std::string_view excluded) {
  // An empty folder means the store's data folder.
  std::string code = FirstFreeCode(folder.empty() ? context.data_folder : folder, excluded);
  if (code.empty()) context.port.Tell(NoFreeCodeText(), "", Icon::kInformation);
  return code;
}

void CreateCompany(StoreContext& context, std::string_view /*description*/) {
  HeaderRecord header(context.header);
  header.SetText(HeaderField::kLevelLengths, "234  ");
  header.SetText(HeaderField::kAccountLength, "0010");
  // A code with no leading number, such as "00", "" or "AB", is replaced by the first free code of
  // the data folder; if none is free, the program stops.
  if (LeadingDigits(context.company_code) == 0) {
    std::string code = FirstFreeCode(context.data_folder);
    if (code.empty()) throw StopProgram(NoFreeCodeText(), Icon::kInformation);
    context.company_code = std::move(code);
  }
  header.SetText(HeaderField::kCode, context.company_code);
  // The code is read back, so context.company_code holds it as the header field stores it.
  context.company_code = header.Text(HeaderField::kCode);
  header.Clear(HeaderField::kNumbers);
  header.SetText(HeaderField::kFlag81, "0");
  header.SetText(HeaderField::kConstant85, "66");
  header.SetText(HeaderField::kConstant87, "15");
  header.SetText(HeaderField::kFlag94, "0");
  header.SetText(HeaderField::kBlanks95, "");
  header.SetText(HeaderField::kFlag103, "0");
  header.SetText(HeaderField::kFlag104, "0");
  header.SetText(HeaderField::kCounter126, "000001");
  if (context.profile.clear_header_176) header.Clear(HeaderField::kLong176);
  WriteHeaderRecord(context);
}

std::string CleanFileName(std::string_view text) {
  std::string clean(text);
  for (char& c : clean) {
    switch (c) {
      case '"':
      case '*':
      case '/':
      case '<':
      case '>':
      case '?':
      case '\\':
      case '|':
        c = ' ';
        break;
      default:
        break;
    }
  }
  // The eight characters are blanked rather than removed, then the ends are trimmed: "a/b?" gives
  // "a b".
  return std::string(TrimBlanks(clean));
}

}  // namespace xfer
