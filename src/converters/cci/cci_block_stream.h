// The block files of CCI: a sequence of 512-byte blocks, of which those whose first byte is 2
// carry 507 bytes of payload (bytes 1 to 507). The payloads of these blocks, in file order, form
// one stream of fixed-length records; a record may continue in the next carrying block. Other
// blocks are skipped.
//
//   SourceFile file(path);
//   ReadBlockRecords(file, 99, port, [&](std::string_view record) { ... });
//
// The file is read in runs of blocks and the stream is cut into records as it goes, so memory
// stays bounded by one run whatever the size of the file, and nothing is written anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/source_file.h"
#include "store/user_port.h"

namespace xfer::cci {

inline constexpr std::size_t kBlockBytes = 512;
inline constexpr std::size_t kPayloadBytes = 507;
inline constexpr char kCarryingBlock = 2;

// Hands every whole record of the stream to `each` (exactly record_length bytes, valid during the
// call); a last record cut short is not handed on. The gauge of `port`, when given, follows the
// bytes read. Returns the records handed on. Throws StopProgram between runs when a stop was
// asked for.
std::int64_t ReadBlockRecords(SourceFile& file, std::size_t record_length,
                              const std::function<void(std::string_view record)>& each,
                              UserPort* port = nullptr);

}  // namespace xfer::cci
