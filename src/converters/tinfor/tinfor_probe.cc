/*
 * Judges whether a folder holds Tinfor companies. For each seven-character file name ending in
 * "asie", it checks whether the journal and chart file sizes hold whole records. Both fitting
 * gives strong certainty and one gives weak. The probe keeps the arguments of the first company
 * found at the highest certainty and collects the reasons of every company at that level.
 */
#include "converters/tinfor/tinfor_probe.h"

#include <optional>
#include <string>

#include "converters/tinfor/tinfor_source.h"
#include "platform/paths.h"

namespace xfer::tinfor {

namespace {

// "010asie: 3 registros de 80 bytes" when `file` holds whole records of `layout`; else empty.
std::string RecordsReason(const TinforCompany& company, const TinforLayout& layout) {
  const std::uintmax_t size = FileSizeOf(ResolvePath(company.PathOf(layout)));
  if (!RecordsFit(size, layout.first_offset, layout.record_length)) return {};
  // A 368-byte journal holds (368 - 128) / 80 = 3 records, giving "010asie: 3 registros de 80
  // bytes".
  return company.number + std::string(layout.name) + ": " +
         CountText((size - layout.first_offset) / layout.record_length, "registro", "registros") +
         " de " + std::to_string(layout.record_length) + " bytes";
}

}  // namespace

Probe ProbeTinfor(const std::filesystem::path& path) {
  const std::filesystem::path folder = ProbeFolder(path);
  Probe probe;
  for (const std::string& name : FileNamesLike(folder, "", "asie")) {
    // Seven characters are three for the company number and four for "asie".
    if (name.size() != 7) continue;
    const TinforCompany company{folder, name.substr(0, 3)};
    const std::string journal = RecordsReason(company, kAsie);
    const std::string chart = RecordsReason(company, kPcta);
    if (journal.empty() && chart.empty()) continue;
    const Certainty certainty =
        !journal.empty() && !chart.empty() ? Certainty::kStrong : Certainty::kWeak;
    // A lower certainty is ignored. A higher one replaces the probe and its reasons, and an equal
    // one only adds reasons.
    if (certainty < probe.certainty) continue;
    if (certainty > probe.certainty) probe = {certainty, {}, {"--source", folder.string(), "--company", company.number}};
    for (const std::string& reason : {journal, chart}) {
      if (!reason.empty()) probe.reasons.push_back(reason);
    }
  }
  return probe;
}

}  // namespace xfer::tinfor
