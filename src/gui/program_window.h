// The one window of a program, and the program around it.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace xfer::gui {

// A program's window: closing it, by a button, Esc or the frame, ends the program with
// exit_status().
class ProgramWindow : public QDialog {
  Q_OBJECT

 public:
  using QDialog::QDialog;

  int exit_status() const { return exit_status_; }

  // Closes the window; the program ends with `status`.
  void EndProgram(int status);

 private:
  int exit_status_ = 0;
};

// Runs a window program: makes the application, then the window by `make`, shows it centred on
// the screen and returns the window's exit status once it closes. StopProgram thrown by `make`
// (settings that cannot be read) is shown and the program ends with status 1.
int RunWindowProgram(int argc, char** argv,
                     const std::function<std::unique_ptr<ProgramWindow>()>& make);

}  // namespace xfer::gui
