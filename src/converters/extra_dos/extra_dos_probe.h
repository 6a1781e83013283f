// Whether a folder holds Extra Software DOS companies: "empre" nn files beside the chart "maest" nn
// (540-byte records) and the journal "movim" nn (91-byte records).
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::extra_dos {

Probe ProbeExtraDos(const std::filesystem::path& path);

}  // namespace xfer::extra_dos
