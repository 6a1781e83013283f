// Whether a folder holds CCI companies: "g" + company (3) + year (2) + "cu.dat" (chart) beside
// "mo.dat" (journal), both of 512-byte blocks.
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::cci {

Probe ProbeCci(const std::filesystem::path& path);

}  // namespace xfer::cci
