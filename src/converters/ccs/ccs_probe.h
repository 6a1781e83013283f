// Whether a folder holds CCS text exports (or a file is one): a title naming "Datos Empresa" before
// the first "^" of the file's first bytes.
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::ccs {

Probe ProbeCcs(const std::filesystem::path& path);

}  // namespace xfer::ccs
