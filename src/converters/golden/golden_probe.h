// Whether a folder holds Golden++ files: "cuen_" files whose header states 50-byte records beside
// "movi_" files of the same ending stating 64-byte records.
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::golden {

Probe ProbeGolden(const std::filesystem::path& path);

}  // namespace xfer::golden
