// Copying one company file to another, as Tabulon's own copy does: in pieces of 32767 bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/store_context.h"
#include "store/user_port.h"

namespace xfer {

inline constexpr std::uint64_t kCopyPieceSize = 32767;

// The lengths copied, in order: first (length mod 32767) bytes when that is not 0, then
// (length / 32767) pieces of 32767. A 70000-byte file is copied as 4466, 32767, 32767.
std::vector<std::uint64_t> CopyPiecePlan(std::uint64_t length);

// Copies `source` over `target` (both matched without regard to case) with the busy pointer on.
// The source is only read. A missing target is created first; when that fails a critical box
// (message 333, then the target) is shown and the copy goes on. Returns true when the copy is
// complete. On a file error shows a critical box titled with the source, whose text is
// message 511, two blanks, the target in double quotes, a line feed and the reason (messages 512
// disk full, 513 permission denied, 514 device not ready, 515 path or file access error; the
// platform's description when the entry is empty or the error is another), and returns false.
bool CopyCompanyFile(UserPort& port, const std::filesystem::path& source,
                     const std::filesystem::path& target);

// Copies the data and index files of `table` of company `from` over those of company `to`, both in
// the context's data folder, with CopyCompanyFile; leaves `to` the current company code. Throws
// StopProgram naming the files when a copy fails (CopyCompanyFile has shown why), so that the
// run names the company left without its copy.
void CopyCompanyTable(StoreContext& context, std::string_view table, const std::string& from,
                      const std::string& to);

}  // namespace xfer
