/*
 * Extracts fixed-length records from a file of blocks. The file is read in runs of kBlocksPerRun
 * blocks. Only blocks whose first byte is kCarryingBlock contribute their payload, without that
 * byte. The payloads are joined into `stream` and cut into whole records. A partial record is
 * carried into the next run, and progress and stop requests are checked after each run.
 */
#include "converters/cci/cci_block_stream.h"

#include <string>

#include "frame/stop_signal.h"

namespace xfer::cci {

namespace {

constexpr std::size_t kBlocksPerRun = 2048;  // 1 MiB

}  // namespace

std::int64_t ReadBlockRecords(SourceFile& file, std::size_t record_length,
                              const std::function<void(std::string_view record)>& each,
                              UserPort* port) {
  std::int64_t records = 0;
  // A zero record length would never advance the slicing loop, so it returns 0 records at once.
  if (record_length == 0) return records;
  std::string run;
  std::string stream;  // payload bytes not yet handed on: less than a record after each run
  const auto total = static_cast<std::int64_t>(file.size());
  for (std::uint64_t offset = 0; offset < file.size(); offset += run.size()) {
    file.Read(offset, kBlocksPerRun * kBlockBytes, run);
    if (run.empty()) break;
    // A trailing piece shorter than a full block is ignored.
    for (std::size_t block = 0; block + kBlockBytes <= run.size(); block += kBlockBytes) {
      if (run[block] == kCarryingBlock) stream.append(run, block + 1, kPayloadBytes);
    }
    std::size_t used = 0;
    for (; used + record_length <= stream.size(); used += record_length) {
      each(std::string_view(stream).substr(used, record_length));
      ++records;
    }
    // Only the consumed bytes are erased, so a record split across two runs is completed by the
    // next run's payload.
    stream.erase(0, used);
    if (port) port->Gauge(static_cast<std::int64_t>(offset + run.size()), total);
    StopIfAsked();
  }
  return records;
}

}  // namespace xfer::cci
