// Whether a folder holds a PLACON EXTRA company: PLACONn.DAT (133-byte records) beside ASIENTn.DAT
// (64-byte records), and CONCEPn.DAT when there is one.
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::placon {

Probe ProbePlacon(const std::filesystem::path& path);

}  // namespace xfer::placon
