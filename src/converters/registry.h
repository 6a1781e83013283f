// Every converter of the suite, in program order, one line each: X(number, package), where the
// program is "xfer" + number and src/converters/<package>/ defines `Converter
// xfer::<package>::Describe()`. The command line, the windows, `xfer list` and the programs
// (src/apps/CMakeLists.txt reads the lines of this list) are all derived from it.
#pragma once

#include <string_view>
#include <vector>

#include "frame/converter.h"

// clang-format off
#define XFER_CONVERTERS(X) \
  X(01, tinfor) \
  X(02, bastos) \
  X(03, golden) \
  X(04, contaplus) \
  X(05, microfusion) \
  X(06, prisma) \
  X(07, placon) \
  X(08, ciscont) \
  X(10, clave) \
  X(12, cplus) \
  X(13, ncs) \
  X(14, extra_access) \
  X(16, extra_dos) \
  X(18, golden_win) \
  X(21, abacor1) \
  X(22, abacor2000) \
  X(23, cci) \
  X(24, ccs) \
  /* end of the list */
// clang-format on

namespace xfer {

// The converters, in program order.
const std::vector<Converter>& AllConverters();

// The converter whose program ("xfer01") or name ("tinfor") is `id`; nullptr when none.
const Converter* FindConverter(std::string_view id);

}  // namespace xfer
