// Whether a folder holds a Golden Windows database (or a file is one): the tables "Asientos
// Contables" and "Libro Facturas".
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::golden_win {

Probe ProbeGoldenWin(const std::filesystem::path& path);

}  // namespace xfer::golden_win
