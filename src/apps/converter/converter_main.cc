// The program of one registered converter window; XFER_PROGRAM ("xfer01") is set by the build for
// every line of src/converters/registry.h.
#include "gui/converter_window.h"

int main(int argc, char** argv) { return xfer::gui::RunConverter(argc, argv, XFER_PROGRAM); }
