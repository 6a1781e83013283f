// Whether a folder holds NCS Director companies: journals "AHDC5." EXT of 46-byte records beside
// charts "AHDC1." EXT of 45-byte records.
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::ncs {

Probe ProbeNcs(const std::filesystem::path& path);

}  // namespace xfer::ncs
