/*
 * SIGINT and SIGTERM set a flag shared by the whole process instead of ending it; StopIfAsked
 * turns that flag into a StopProgram.
 */
#include "frame/stop_signal.h"

#include <csignal>

#include "store/stop_program.h"

namespace xfer {

namespace {

// A volatile sig_atomic_t is the object type a signal handler may write portably.
volatile std::sig_atomic_t stop_asked = 0;

extern "C" void AskStop(int) { stop_asked = 1; }

}  // namespace

void CatchStopSignals() {
  std::signal(SIGINT, AskStop);
  std::signal(SIGTERM, AskStop);
}

void StopIfAsked() {
  if (stop_asked != 0) throw StopProgram("Conversión interrumpida");
}

}  // namespace xfer
