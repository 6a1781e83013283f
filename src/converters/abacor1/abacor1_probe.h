// Whether a folder holds Abacor 1.xx books: the program folder with the PLANC.TBL and EXTRA.TBL
// definitions, and its data folder (DATOS) with a header TOTALnn beside PLANCnn.dat and
// EXTRAnn.dat for each company. Either folder may be given.
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::abacor1 {

Probe ProbeAbacor1(const std::filesystem::path& path);

}  // namespace xfer::abacor1
