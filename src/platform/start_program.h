// Starting another program, such as a viewer for an error list.
#pragma once

#include <string>
#include <vector>

namespace xfer {

// Starts `program` with `arguments` without waiting for it and without a shell, so that no
// argument is ever read as a command. Returns false when the program could not be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace xfer
