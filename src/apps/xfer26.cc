/*
 * Runs a window program whose window the given factory makes as a NoticeWindow.
 */
#include <memory>

#include "gui/notice_window.h"

int main(int argc, char** argv) {
  return xfer::gui::RunWindowProgram(argc, argv, [] {
    return std::unique_ptr<xfer::gui::ProgramWindow>(std::make_unique<xfer::gui::NoticeWindow>());
  });
}
