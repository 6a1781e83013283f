/*
 * Runs the uninstaller window on the arguments; returns its exit status.
 */
#include "gui/uninstall_window.h"

int main(int argc, char** argv) { return xfer::gui::RunUninstaller(argc, argv); }
