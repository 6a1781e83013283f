// The uninstaller's window: asks once, then removes the suite (UninstallSuite).
#pragma once

#include <filesystem>

#include "gui/program_window.h"
#include "store/user_port.h"

class QPushButton;

namespace xfer::gui {

// "Si" uninstalls the suite, `own_program` last, reporting through `port`, and ends the program;
// "No" (Esc, or closing the window) ends it and changes nothing.
class UninstallWindow : public ProgramWindow {
  Q_OBJECT

 public:
  UninstallWindow(UserPort& port, std::filesystem::path own_program, QWidget* parent = nullptr);

  QPushButton* yes_button() const { return yes_; }
  QPushButton* no_button() const { return no_; }

 protected:
  void reject() override;

 private:
  void Uninstall();

  UserPort& port_;
  std::filesystem::path own_program_;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
};

// The Desinstalador program.
int RunUninstaller(int argc, char** argv);

}  // namespace xfer::gui
