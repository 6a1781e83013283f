// The notice program's window: Abacor 32 and Abacor 2000 companies need no conversion.
#pragma once

#include "gui/program_window.h"

class QLabel;
class QPushButton;

namespace xfer::gui {

// Fixed size, without minimise and maximise buttons; "&Salir" or closing the window ends the
// program with status 0.
class NoticeWindow : public ProgramWindow {
  Q_OBJECT

 public:
  explicit NoticeWindow(QWidget* parent = nullptr);

  QLabel* notice() const { return notice_; }
  QPushButton* exit_button() const { return exit_; }

 protected:
  void reject() override;

 private:
  QLabel* notice_ = nullptr;
  QPushButton* exit_ = nullptr;
};

}  // namespace xfer::gui
