// Building the index of 1,000,000 EXTRA records, beside `LC_ALL=C sort` of the same key texts
// written one per line. Usage: index_build [RECORDS] [--no-sort]. Prints both times, the peak
// memory of the process before and after the build, and /proc/loadavg. With --no-sort the sort is
// left out, so that `/usr/bin/time -v` reports this process's own peak.
//
// The journal is made as converters write one: entries in order, dates running forward, accounts
// at random; so the index by entry and by date come sorted and the one by account needs a sort.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/codecs.h"
#include "store/table_block.h"
#include "store/table_dictionary.h"
#include "store/table_index.h"

namespace {

// The peak resident memory of this process so far, in MB.
double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string Digits(unsigned value, int width) {
  std::string text = std::to_string(value);
  return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

}  // namespace

int main(int argc, char** argv) {
  const long records = argc > 1 ? std::atol(argv[1]) : 1000000;
  const bool with_sort = !(argc > 2 && std::string(argv[2]) == "--no-sort");
  xfer::fixtures::TempFolder folder;
  xfer::fixtures::ScriptedPort port;
  xfer::StoreContext ctx(port);
  ctx.program_folder = std::filesystem::path(XFER_SOURCE_DIR) / "tabulon";
  ctx.data_folder = folder.path();

  // A journal of entries of 2 to 6 lines, dated through ten years, over 3000 accounts.
  xfer::OpenTable(ctx, 2, "EXTRA", false);
  xfer::TableSlot& extra = xfer::Slot(ctx, 2);
  std::ofstream keys(folder.path() / "keys.txt", std::ios::binary);
  {
    xfer::TableBlock block(ctx, 2);
    unsigned seed = 12345;
    unsigned entry = 1;
    int left_in_entry = 0;
    std::string record(static_cast<std::size_t>(extra.record_length), ' ');
    for (long i = 0; i < records; ++i) {
      seed = seed * 1103515245u + 12345u;
      if (left_in_entry-- == 0) {
        ++entry;
        left_in_entry = 1 + static_cast<int>((seed >> 16) % 5);
      }
      // Dates run forward with the entries, as in a journal kept day by day.
      const long day = i * 3360 / records;
      extra.SetLogical(1, xfer::StoredDate(1998 + static_cast<int>(day / 336),
                                           1 + static_cast<int>(day % 336 / 28),
                                           1 + static_cast<int>(day % 28)));
      extra.SetLogical(2, "4" + Digits((seed >> 8) % 3000, 6));
      extra.SetLogical(3, Digits(entry % 1000000, 6));
      extra.SetLogical(4, "Factura " + std::to_string(i));
      extra.SetLogical(6, xfer::PackDouble(static_cast<double>(i % 1000)));
      block.Add();
      keys << xfer::KeyText(extra) << '\n';
    }
  }
  keys.close();
  xfer::CloseTables(ctx);

  const double peak_before = PeakMegabytes();
  auto start = std::chrono::steady_clock::now();
  xfer::OpenTable(ctx, 2, "EXTRA", true);
  const double build = Seconds(start);
  const double peak_after = PeakMegabytes();
  xfer::CloseTables(ctx);
  xfer::SaveIndexes(ctx);

  start = std::chrono::steady_clock::now();
  xfer::OpenTable(ctx, 2, "EXTRA", true);
  const double reopen = Seconds(start);

  const std::string sort_command = "LC_ALL=C sort -o '" + (folder.path() / "sorted.txt").string() +
                                   "' '" + (folder.path() / "keys.txt").string() + "'";
  start = std::chrono::steady_clock::now();
  const int sorted = with_sort ? std::system(sort_command.c_str()) : -1;
  const double sort = Seconds(start);

  std::string load;
  std::getline(std::ifstream("/proc/loadavg"), load);
  std::printf("records: %ld (record length %d, 3 keys)\n", records, extra.record_length);
  std::printf("index build (OpenTable with index, /O/ fails, /C/): %.3f s\n", build);
  std::printf("index reopen (/O/ of a current index):               %.3f s\n", reopen);
  if (with_sort) {
    std::printf("LC_ALL=C sort of the key texts:                      %.3f s%s\n", sort,
                sorted == 0 ? "" : " (sort failed)");
    std::printf("ratio build / sort: %.2f\n", build / sort);
  }
  std::printf("peak memory before the build: %.1f MB, after it: %.1f MB\n", peak_before,
              peak_after);
  std::printf("loadavg: %s\n", load.c_str());
  return 0;
}
