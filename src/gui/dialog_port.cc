/*
 * Implements the window program's user port: messages, prompts and choices become modal dialogs
 * over the parent, status text and the gauge are ignored, and Option hands back the current value
 * unchanged. SetBusy keeps the wait cursor on Qt's override-cursor stack; ArrowWhileAsking pushes
 * an arrow above it for the length of one dialog and pops it afterwards, so the wait cursor
 * returns when the dialog closes.
 */
#include "gui/dialog_port.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "gui/choose_dialog.h"
#include "gui/message_box.h"
#include "gui/prompt_dialog.h"

namespace xfer::gui {

class DialogPort::ArrowWhileAsking {
 public:
  // Reads busy_ once, so the destructor pops only when the constructor pushed.
  explicit ArrowWhileAsking(const DialogPort& port) : active_(port.busy_) {
    if (active_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~ArrowWhileAsking() {
    if (active_) QApplication::restoreOverrideCursor();
  }
  ArrowWhileAsking(const ArrowWhileAsking&) = delete;
  ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

 private:
  bool active_;
};

// Clears the busy state so that a wait cursor pushed by this port does not outlive it.
DialogPort::~DialogPort() { SetBusy(false); }

void DialogPort::SetStatus(std::string_view) {}

void DialogPort::Gauge(std::int64_t, std::optional<std::int64_t>) {}

void DialogPort::SetBusy(bool busy) {
  // Repeated calls with the same value stop here, so each wait cursor pushed is matched by exactly
  // one restore.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

Answer DialogPort::ShowMessage(std::string_view text, std::string_view title, Icon icon,
                               Buttons buttons) {
  ArrowWhileAsking arrow(*this);
  return ShowMessageBox(parent_, text, title, icon, buttons);
}

bool DialogPort::Prompt(std::string_view title, std::vector<PromptRow>& rows) {
  ArrowWhileAsking arrow(*this);
  return PromptDialog::Ask(parent_, title, rows);
}

std::vector<int> DialogPort::Choose(std::string_view title, const std::vector<std::string>& items,
                                    bool several) {
  ArrowWhileAsking arrow(*this);
  return ChooseFromList(parent_, title, items, several);
}

bool DialogPort::Option(std::string_view, bool current) { return current; }

void DialogPort::ShowFile(const std::filesystem::path& file) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace xfer::gui
