// Whether a folder holds Clave companies: FCEMP.DBF beside the chart and journal tables fccue and
// fcmov of its companies.
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::clave {

Probe ProbeClave(const std::filesystem::path& path);

}  // namespace xfer::clave
