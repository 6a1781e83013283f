// Whether a folder holds Tinfor C91 companies: files "NNNasie" (journal, 80-byte records after a
// 128-byte header) beside "NNNpcta" (chart, 56-byte records).
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::tinfor {

Probe ProbeTinfor(const std::filesystem::path& path);

}  // namespace xfer::tinfor
