// Whether a folder holds a PRISMA company: CMAESTRO.DAT and CHISTO.DAT, each of whole records of
// the length its header states.
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::prisma {

Probe ProbePrisma(const std::filesystem::path& path);

}  // namespace xfer::prisma
