/*
 * Cuts one record into field views at fixed offsets. Nothing is copied or decoded, so each view
 * lives only as long as the record bytes passed in.
 */
#include "converters/tinfor/tinfor_records.h"

namespace xfer::tinfor {

PctaRecord ParsePcta(std::string_view r) { return {r.substr(2, 9), r.substr(11, 30)}; }

CpacRecord ParseCpac(std::string_view r) {
  return {r.substr(2, 9),    r.substr(11, 40),  r.substr(91, 40),  r.substr(171, 40),
          r.substr(211, 40), r.substr(251, 15), r.substr(266, 20), r.substr(286, 10)};
}

AcumRecord ParseAcum(std::string_view r) {
  return {r.substr(3, 3), r.substr(6, 9), r.substr(15, 6)};
}

LivaRecord ParseLiva(std::string_view r) {
  LivaRecord record{
      r[1] == 'A',       r[3], r.substr(4, 5), r.substr(11, 9), r.substr(20, 15), r.substr(35, 80),
      r.substr(140, 12), {}};
  // The three tax lines lie 18 bytes apart. Each has a 5-byte base, a 2-byte rate at +5 and a
  // 5-byte amount at +8, so byte +7 is read by no field.
  constexpr std::size_t kLineOffsets[3] = {159, 177, 195};
  for (std::size_t j = 0; j < 3; ++j) {
    const std::size_t at = kLineOffsets[j];
    record.lines[j] = {r.substr(at, 5), r.substr(at + 5, 2), r.substr(at + 8, 5)};
  }
  return record;
}

InveRecord ParseInve(std::string_view r) {
  // The initializer follows InveRecord's member order, so date3 at 148 comes after the rate at
  // 145.
  return {r[0] == kLiveMark, r.substr(2, 9),   r.substr(14, 30), r.substr(44, 30),
          r.substr(74, 30),  r.substr(134, 5), r.substr(139, 5), r.substr(145, 2),
          r.substr(148, 5),  r.substr(159, 9), r.substr(186, 5)};
}

Mgr3Record ParseMgr3(std::string_view r) { return {r.substr(3, 3), r.substr(6, 30)}; }

}  // namespace xfer::tinfor
