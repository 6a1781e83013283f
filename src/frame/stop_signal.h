// A stop asked for from outside the run (Ctrl-C, SIGTERM on the command line): the run stops at
// the next block it reads, as it stops on any StopProgram, so that the company it was writing is
// taken away whole and named.
//
// The request is the process's own (a signal reaches the process, not a run); it is only set by
// the signal handler and read between blocks.
#pragma once

namespace xfer {

// From now on SIGINT and SIGTERM ask the run to stop instead of ending the process at once.
void CatchStopSignals();

// Throws StopProgram("Conversión interrumpida") when a stop was asked for.
void StopIfAsked();

}  // namespace xfer
