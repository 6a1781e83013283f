// Creating a company in the Tabulon data folder and naming its files.
//
// A company is the set of files of the data folder named table (five characters) + code (two
// characters) + extension, plus one header file (description + ".QXt") whose first 182 bytes are
// the header record. The usual sequence of a run:
//
//   context.company_code = code;
//   if (!ConfirmOverwrite(context)) return;                       // the user declined
//   OpenHeaderChannel(context, FreeHeaderName(context, HeaderBase(context, name)));
//   HeaderRecord(context.header).SetFirstMonth(1);                // and the fiscal year
//   CreateCompany(context);                                       // settles context.company_code
//
// Everything works on the context's data folder, company code and header buffer.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/store_context.h"

namespace xfer {

// True when `name` is a file of company `code`: five characters, the code (letters in any case),
// then the end of the name or a dot and any extension.
bool IsCompanyFileName(std::string_view name, std::string_view code);

// Asks before a company is overwritten. When no file of the data folder belongs to the first two
// characters of context.company_code, answers true at once. Otherwise shows "La empresa CC ya
// existe  y se sobrescribirá" (OK / Cancel); on OK removes every file of the old company
// (RemoveCompanyFiles: its headers, the data and index files of every table the program folder
// defines, its location list), so that nothing of it shows through the new one, and answers
// true; on Cancel closes the tables and the header channel and answers false. A data folder that
// does not exist shows "Directorio destino no existe", one that cannot be read or whose files
// cannot be removed says why; both answer false.
bool ConfirmOverwrite(StoreContext& context);

// ConfirmOverwrite in two steps, for a run that asks about several codes before it removes
// anything: AskOverwrite asks as ConfirmOverwrite does and removes nothing; ClearOldCompany then
// removes the old company's files (true at once when the code is free). Each answers false as
// ConfirmOverwrite does, having told the user why.
bool AskOverwrite(StoreContext& context);
bool ClearOldCompany(StoreContext& context);

// The header file to use for `base` (a path without extension, usually HeaderBase()): base.QXt,
// or base~1.QXt, base~2.QXt ... the first that does not exist, unless one of them already holds
// the header of context.company_code: that one is returned, its record read into
// context.header. A new name leaves context.header as it was, so no other company's header bytes
// reach the new company. With profile.header_counter_not_reset the "~n" numbering goes on from
// the previous search of the run. Never returns the header of another company.
std::filesystem::path FreeHeaderName(StoreContext& context, const std::filesystem::path& base);

// The data folder + CleanFileName(description), the description being Windows-1252 text; the
// file name is written in the platform's encoding, cut (a whole letter at a time) so that a
// header file name made from it stays within the 255 bytes a file name may have.
std::filesystem::path HeaderBase(const StoreContext& context, std::string_view description);

// The first code "01".."99" that no file of `folder` (the data folder when empty) uses and that
// differs from `excluded` when one is given. When all are taken shows message 181 (information)
// and returns an empty text.
std::string FreeCompanyCode(StoreContext& context, const std::filesystem::path& folder = {},
                            std::string_view excluded = {});
// The same code without a message: empty when all are taken (or the folder cannot be read).
std::string FirstFreeCode(const std::filesystem::path& folder, std::string_view excluded = {});
// The same, the code differing from every code of `excluded` (codes a run has proposed already).
std::string FirstFreeCode(const std::filesystem::path& folder,
                          const std::vector<std::string>& excluded);

// Writes the default header record of the current company to the header channel:
// level lengths "234  ", account length "0010", the code, bytes 41-80 zeros and the constants;
// every other byte keeps what context.header held. A current code whose leading number is 0
// ("00", "", "AB") is replaced by the first free code, which becomes context.company_code.
// `description` is accepted and not stored.
// Throws StopProgram (message 181) when a free code is needed and none is left, so no company is
// ever written with a blank code; std::system_error when the header channel cannot be written.
void CreateCompany(StoreContext& context, std::string_view description = {});

// `text` with each of " * / < > ? \ | made a blank, then trimmed of blanks at both ends.
std::string CleanFileName(std::string_view text);

}  // namespace xfer
