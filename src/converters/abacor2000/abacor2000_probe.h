// Whether a folder holds an Abacor 2000 Office database (or a file is one): the table "Ejercicios"
// beside the journal "Apuntes".
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::abacor2000 {

Probe ProbeAbacor2000(const std::filesystem::path& path);

}  // namespace xfer::abacor2000
