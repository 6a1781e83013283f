/*
 * Runs the converter window built from TinforForm, returning its exit status.
 */
#include "gui/converter_forms.h"
#include "gui/converter_window.h"

int main(int argc, char** argv) {
  return xfer::gui::RunConverter(argc, argv, xfer::gui::TinforForm);
}
