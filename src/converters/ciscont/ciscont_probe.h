// Whether a folder holds CIS-CONT companies: chart tables PLAnnn.DBF beside journal tables
// MOVnnn.DBF.
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::ciscont {

Probe ProbeCisCont(const std::filesystem::path& path);

}  // namespace xfer::ciscont
