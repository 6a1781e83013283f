/*
 * Runs a program made of one dialog: RunWindowProgram creates the application, gets the window
 * from the factory, centres and shows it, then ends the event loop with exit_status() when the
 * dialog finishes.
 */
#include "gui/program_window.h"

#include <QApplication>

#include "gui/message_box.h"
#include "gui/window_placement.h"
#include "store/stop_program.h"

namespace xfer::gui {

void ProgramWindow::EndProgram(int status) {
  // Stored before done(), because done() emits finished, and the connected handler reads
  // exit_status() at once.
  exit_status_ = status;
  done(status == 0 ? QDialog::Accepted : QDialog::Rejected);
}

int RunWindowProgram(int argc, char** argv,
                     const std::function<std::unique_ptr<ProgramWindow>()>& make) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  std::unique_ptr<ProgramWindow> window;
  try {
    window = make();
  } catch (const StopProgram& stop) {
    ShowMessageBox(nullptr, stop.what(), stop.title(), stop.icon(), Buttons::kOk);
    return 1;
  }
  window->adjustSize();
  CenterOnScreen(window.get());
  QObject::connect(window.get(), &QDialog::finished, &application,
                   [&window] { QCoreApplication::exit(window->exit_status()); });
  window->show();
  return QApplication::exec();
}

}  // namespace xfer::gui
