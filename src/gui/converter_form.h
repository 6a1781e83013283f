// What the common converter window (ConverterWindow) lays out: a converter's description
// (frame/converter.h), whose run the start button starts on a worker thread so that the window
// keeps redrawing. The run talks to the user only through the StoreContext's UserPort, whose calls
// the window carries out on its own thread.
//
// A converter's program is derived from the registry (src/converters/registry.h): its main is
//
//   int main(int argc, char** argv) { return xfer::gui::RunConverter(argc, argv, "xfer01"); }
//
// A window with a folder chooser and a list of companies (ContaPlus) asks port.Choose(...) for
// the companies, which the window answers with the rows selected in its list, and
// port.Option("Version 7 y posterior", flag), which it answers with the tick box.
// SetStatusRow(StatusRow::kFile, "CTA") shows "CTA" in the row captioned "Fichero:"; SetStatus
// writes the status line.
#pragma once

#include "frame/converter.h"

namespace xfer::gui {

// What the window does after a run.
enum class AfterRun { kStayOpen, kEndProgram };

// The window ends after a run that converted when the converter says so; otherwise it stays.
inline AfterRun AfterRunOf(const Converter& converter, const RunOutcome& outcome) {
  return converter.ends_after_conversion && outcome.converted ? AfterRun::kEndProgram
                                                              : AfterRun::kStayOpen;
}

}  // namespace xfer::gui
