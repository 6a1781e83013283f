/*
 * Decides whether a folder holds a PRISMA company. Finding both CMAESTRO.DAT and CHISTO.DAT gives
 * a weak probe pointing --master at the master file. When both files also consist of whole records
 * of their stated length, the probe becomes strong and its reason gives the account and line
 * counts.
 */
#include "converters/prisma/prisma_probe.h"

#include <optional>
#include <string>

#include "converters/prisma/prisma_files.h"

namespace xfer::prisma {

namespace {

// The records after the header of a PRISMA file, when its stated record length divides its size.
std::optional<std::uintmax_t> Records(const std::filesystem::path& file) {
  const std::optional<int> length = StatedRecordLength(file);
  const std::uintmax_t size = FileSizeOf(file);
  // A length of 0 or less, or a size that is not a multiple of it, counts as no whole records.
  if (!length || *length <= 0 || size % static_cast<std::uintmax_t>(*length) != 0) return std::nullopt;
  // For example, 12800 bytes of 128-byte records are 100 records; minus the header, that leaves
  // 99.
  return size / static_cast<std::uintmax_t>(*length) - 1;
}

}  // namespace

Probe ProbePrisma(const std::filesystem::path& path) {
  const std::filesystem::path folder = ProbeFolder(path);
  const auto master = FindFileNamed(folder, "CMAESTRO.DAT");
  const auto journal = FindFileNamed(folder, "CHISTO.DAT");
  // If either file is missing, the probe is the default one.
  if (!master || !journal) return {};
  Probe probe{Certainty::kWeak, {"CMAESTRO.DAT y CHISTO.DAT"}, {"--master", master->string()}};
  const auto accounts = Records(*master);
  const auto lines = Records(*journal);
  if (accounts && lines) {
    probe.certainty = Certainty::kStrong;
    probe.reasons = {"CMAESTRO.DAT: " + CountText(*accounts, "cuenta", "cuentas") +
                     ", CHISTO.DAT: " + CountText(*lines, "apunte", "apuntes")};
  }
  return probe;
}

}  // namespace xfer::prisma
