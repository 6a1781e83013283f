// Whether a folder holds Extra Software Access databases (or a file is one): journal tables
// "VH0..." beside chart tables "VC0...", one pair per year.
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::extra_access {

Probe ProbeExtraAccess(const std::filesystem::path& path);

}  // namespace xfer::extra_access
