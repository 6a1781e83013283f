// Whether a folder holds ContaPlus companies: EMPRESA.DBF and the SUBCTA and DIARIO tables of its
// companies, beside it (with the company code after the name) or in EMPnn subfolders.
#pragma once

#include <filesystem>

#include "frame/source_probe.h"

namespace xfer::contaplus {

Probe ProbeContaPlus(const std::filesystem::path& path);

}  // namespace xfer::contaplus
