/*
 * Reads and writes the 33-byte records of the VAT-type file and finds a type's number from its
 * rates. Read fills entries in file order, Find scans them in that order, and Write lays them out
 * again at the same offsets, so an entry's position is its type number.
 */
#include "store/vat_rate_table.h"

#include <fstream>
#include <iterator>

#include "platform/paths.h"
#include "store/codecs.h"
#include "store/stop_program.h"

namespace xfer {

VatRateTable VatRateTable::Read(const std::filesystem::path& program_folder) {
  VatRateTable table;
  std::ifstream in(ResolvePath(JoinPath(program_folder, kFileName)), std::ios::binary);
  if (!in) return table;
  std::string record(kRecordSize, '\0');
  // A final partial record makes the read fail and is dropped, as is anything after the twentieth
  // record.
  while (static_cast<int>(table.entries.size()) < kTypes &&
         in.read(record.data(), static_cast<std::streamsize>(kRecordSize))) {
    VatRate entry;
    entry.description = record.substr(0, 25);
    // Strips trailing blanks. For an all-blank description find_last_not_of gives npos, and npos +
    // 1 wraps to 0, which leaves the description empty.
    entry.description.erase(entry.description.find_last_not_of(' ') + 1);
    entry.rate = UnpackSingle(std::string_view(record).substr(25, 4));
    entry.surcharge = UnpackSingle(std::string_view(record).substr(29, 4));
    table.entries.push_back(std::move(entry));
  }
  return table;
}

std::string VatRateTable::Find(double rate, const double* surcharge) const {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The wanted rate is narrowed to float before comparing, so 21.0 matches a stored 4-byte 21,
    // and a double such as 0.1 matches the single nearest to it.
    if (entries[i].rate != static_cast<float>(rate)) continue;
    if (surcharge != nullptr && entries[i].surcharge != static_cast<float>(*surcharge)) continue;
    // Entry index 0 gives "01" and index 19 gives "20".
    return ZeroPadded(static_cast<std::int64_t>(i) + 1, 2);
  }
  return "00";
}

std::string VatRateTable::FindByRate(double rate) const { return Find(rate, nullptr); }

std::string VatRateTable::FindByRates(double rate, double surcharge) const {
  return Find(rate, &surcharge);
}

void VatRateTable::Write(const std::filesystem::path& program_folder) const {
  std::string bytes;
  for (int i = 0; i < kTypes; ++i) {
    const VatRate entry =
        i < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(i)] : VatRate{};
    std::string description = entry.description.substr(0, 25);
    description.resize(25, ' ');
    bytes += description + PackSingle(entry.rate) + PackSingle(entry.surcharge);
  }
  const std::filesystem::path path = ResolvePath(JoinPath(program_folder, kFileName));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the test makes a failed open, write or final flush all show in the stream
  // state.
  out.close();
  if (!out) throw StopProgram("No se puede escribir " + path.string() + ".");
}

}  // namespace xfer
