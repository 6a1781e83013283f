// Which package made a folder or file: every registered converter's probe, strongest first.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "frame/converter.h"

namespace xfer {

struct Candidate {
  const Converter* converter = nullptr;
  Probe probe{};
};

// The converters whose probe recognised `path` (weak or strong), strong ones first, in program
// order among equals. A probe that fails counts as recognising nothing.
std::vector<Candidate> DetectSource(const std::filesystem::path& path);

// The command line that converts what a probe found: "xfer NAME ARGS...", an argument that is
// empty or holds blanks or characters a shell reads quoted in single quotes.
std::string ReadyCommand(const Converter& converter, const std::vector<std::string>& arguments);

}  // namespace xfer
