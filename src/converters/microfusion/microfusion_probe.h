// Whether a folder holds Microfusión exports: a chart export "*p??.sdf" of 48-byte records beside
// its journal export ("p" made "d") of 128-byte records.
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::microfusion {

Probe ProbeMicrofusion(const std::filesystem::path& path);

}  // namespace xfer::microfusion
