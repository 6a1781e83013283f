// "Stop the program": the one error that ends a run.
//
// What the store cannot handle (a missing table definition, an index that cannot be built, a
// refused path) ends the run at once with a message. The error carries the message and its icon;
// files are owned by RAII objects and close on the way out; the front end shows the message and
// ends with a non-zero status.
#pragma once

#include <stdexcept>
#include <string>

#include "store/user_port.h"

namespace xfer {

class StopProgram : public std::runtime_error {
 public:
  explicit StopProgram(const std::string& message, Icon icon = Icon::kCritical,
                       std::string title = "")
      : std::runtime_error(message), icon_(icon), title_(std::move(title)) {}

  Icon icon() const { return icon_; }
  const std::string& title() const { return title_; }

 private:
  Icon icon_;
  std::string title_;
};

}  // namespace xfer
