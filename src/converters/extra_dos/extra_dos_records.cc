/*
 * Cuts single records of a company's files into field views at fixed offsets, and unpacks the
 * binary amounts, rates and record numbers through the shared codecs. The views point into the
 * caller's record, so that record must outlive the result.
 */
#include "converters/extra_dos/extra_dos_records.h"

#include "store/codecs.h"

namespace xfer::extra_dos {

std::string SourceFileName(std::string_view stem, std::string_view number) {
  return std::string(stem) + std::string(number) + ".ext";
}

MovimRecord ParseMovim(std::string_view r) {
  // Bytes 21 and 22 of a journal record are skipped; the concept starts at 23.
  return {r.substr(0, 6),   r.substr(6, 10), r.substr(16, 5),
          r.substr(23, 25), r[48],           UnpackDouble(r.substr(49, 8))};
}

ReivaRecord ParseReiva(std::string_view r) {
  return {r.substr(1, 6),
          r.substr(7, 8),
          r.substr(15, 6),
          r.substr(21, 12),
          r.substr(33, 25),
          UnpackDouble(r.substr(58, 8)),
          UnpackSingle(r.substr(66, 4)),
          UnpackDouble(r.substr(70, 8)),
          UnpackDouble(r.substr(154, 8)),
          r.substr(162, 6),
          UnpackLong(r.substr(184, 4))};
}

AmortRecord ParseAmort(std::string_view r) {
  // The cast to unsigned char makes bytes above 127 count as large values, so only values 0 to 31
  // mark an empty record.
  return {static_cast<unsigned char>(r[0]) <= 31,
          r.substr(0, 3),
          r.substr(3, 25),
          r.substr(63, 11),
          r.substr(74, 3),
          UnpackDouble(r.substr(77, 8)),
          r.substr(87, 8),
          UnpackDouble(r.substr(95, 8))};
}

}  // namespace xfer::extra_dos
