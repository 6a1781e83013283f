// The retry rule of record reads and writes: a failing step is tried again at once, silently for
// 500 attempts; after that each further attempt is preceded by a warning that lets the user retry
// or stop the program.
#pragma once

#include <functional>
#include <string>

#include "store/user_port.h"

namespace xfer {

inline constexpr int kSilentRetries = 500;

// Runs `step` until it returns true. After kSilentRetries failures, asks `port` before each
// further attempt; a Cancel answer throws StopProgram with `what` (a UTF-8 text naming the file).
void RetryStep(UserPort& port, const std::string& what, const std::function<bool()>& step);

}  // namespace xfer
