// The busy (hourglass) pointer for the life of a scope: on when made, off when the scope ends,
// also when it ends by an exception.
#pragma once

#include "store/user_port.h"

namespace xfer {

class BusyScope {
 public:
  explicit BusyScope(UserPort& port) : port_(port) { port_.SetBusy(true); }
  ~BusyScope() { port_.SetBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  UserPort& port_;
};

}  // namespace xfer
