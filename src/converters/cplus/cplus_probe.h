// Whether a folder holds a C-Plus company: EMPRESA.dat beside plan.dat and ASIENTOS.DAT of whole
// records.
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::cplus {

Probe ProbeCPlus(const std::filesystem::path& path);

}  // namespace xfer::cplus
