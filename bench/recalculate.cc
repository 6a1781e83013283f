// RecalculateCompany over a large journal, beside one plain read of the journal's data file.
//
// Builds a company of 5,000 subaccounts (with their groups) and 1,000,000 EXTRA lines in a
// temporary folder, indexes both tables, then times `cat EXTRA01.QXd > /dev/null` and
// RecalculateCompany, and prints the peak resident memory of the recalculation.
// Usage: recalculate [lines] [accounts]
#include "store/recalculate.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "store/company.h"
#include "store/header_record.h"
#include "store/record_builder.h"
#include "store/table_dictionary.h"
#include "store/table_index.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A line of /proc/self/status ("VmHWM:", "VmRSS:") in kB.
long StatusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  }
  return -1;
}

double ProcessorSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The best wall-clock and processor times of the runs measured.
struct Timing {
  double wall = 1e9;
  double cpu = 1e9;

  template <typename Run>
  void Measure(int who, Run run) {
    const double cpu_start = ProcessorSeconds(who);
    const auto start = Clock::now();
    run();
    wall = std::min(wall, SecondsSince(start));
    cpu = std::min(cpu, ProcessorSeconds(who) - cpu_start);
  }
};

// Starts a new peak of resident memory from the current size.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::string Code(int n, int width) {
  std::string digits = std::to_string(n);
  return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

// Subaccount i: ten digits spread over 90 level-1 groups and their subgroups.
std::string Subaccount(int i) {
  return Code(10 + i % 90, 2) + Code(i / 90 % 10, 1) + Code(i % 7, 1) + Code(i, 6);
}

}  // namespace

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  const int accounts = argc > 2 ? std::atoi(argv[2]) : 5'000;

  xfer::fixtures::TempFolder folder;
  xfer::fixtures::ScriptedPort port;
  xfer::StoreContext context(port);
  context.program_folder = XFER_SOURCE_DIR "/tabulon";
  context.data_folder = folder.path();
  xfer::OpenHeaderChannel(context, folder.path() / "Bench.QXt");
  xfer::CreateCompany(context);

  // Chart: the groups of levels 1-3 (lengths 2, 3, 4), then the subaccounts.
  const auto build_start = Clock::now();
  xfer::OpenTable(context, 1, "PLANC", false);
  {
    std::set<std::string> groups;
    for (int i = 0; i < accounts; ++i) {
      for (std::size_t length : {2, 3, 4}) groups.insert(Subaccount(i).substr(0, length));
    }
    xfer::RecordBuilder chart(context, 1);
    for (const std::string& group : groups) {
      chart.SetTextAt(1, group);
      chart.SetTextAt(2, "Grupo " + group);
      chart.SetTextAt(3, std::to_string(group.size() - 1));
      chart.Add();
    }
    for (int i = 0; i < accounts; ++i) {
      chart.SetTextAt(1, Subaccount(i));
      chart.SetTextAt(2, "Cuenta " + Subaccount(i));
      chart.SetTextAt(3, "0");
      chart.Add();
    }
    chart.Flush();
  }
  xfer::OpenTable(context, 2, "EXTRA", false);
  {
    std::mt19937 random(42);
    xfer::RecordBuilder journal(context, 2);
    for (long i = 0; i < lines; ++i) {
      const int month = 1 + static_cast<int>(random() % 12);
      const bool debit = (i & 1) == 0;
      journal.SetText(1, "A3" + Code(month, 2) + "15");
      journal.SetText(2, Subaccount(static_cast<int>(random() % static_cast<unsigned>(accounts))));
      journal.SetText(3, Code(static_cast<int>(i / 2 % 999999), 6));
      journal.SetText(4, "Apunte de prueba");
      journal.SetText(5, debit ? "1" : "2");
      journal.SetDouble(6, debit ? 12.5 : -12.5);
      journal.SetText(8, "1");
      journal.Add();
    }
    journal.Flush();
  }
  xfer::OpenTable(context, 1, "PLANC", true);
  xfer::OpenTable(context, 2, "EXTRA", true);
  std::cout << "company built and indexed in " << SecondsSince(build_start) << " s\n";

  // Best of three runs of each, by wall clock and by processor time (user + system), the latter
  // being what other work on a shared machine does not change.
  const std::string extra = xfer::DataFilePath(context, "EXTRA").string();
  const std::string cat = "cat '" + extra + "' > /dev/null";
  Timing read;
  Timing recalc;
  const long rss_before = StatusKb("VmRSS:");
  ResetPeakMemory();
  for (int run = 0; run < 3; ++run) {
    read.Measure(RUSAGE_CHILDREN, [&] {
      if (std::system(cat.c_str()) != 0) std::cerr << "cat failed\n";
    });
    recalc.Measure(RUSAGE_SELF, [&] { xfer::RecalculateCompany(context); });
  }
  const long peak = StatusKb("VmHWM:");

  std::ifstream loadavg("/proc/loadavg");
  std::string load;
  std::getline(loadavg, load);
  std::printf("EXTRA: %ld lines, %ld bytes; %d accounts\n", lines,
              static_cast<long>(std::filesystem::file_size(extra)), accounts);
  std::printf("cat EXTRA > /dev/null:  %.3f s wall, %.3f s processor\n", read.wall, read.cpu);
  std::printf("RecalculateCompany:     %.3f s wall, %.3f s processor (%.1fx, %.1fx the read)\n",
              recalc.wall, recalc.cpu, recalc.wall / read.wall, recalc.cpu / read.cpu);
  std::printf("resident memory: %ld kB before, peak %ld kB during the recalculation\n", rss_before,
              peak);
  std::printf("loadavg: %s\n", load.c_str());
  xfer::CloseTables(context);
  xfer::SaveIndexes(context);
  return 0;
}
