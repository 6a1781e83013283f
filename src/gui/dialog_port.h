// The user port of a window program, for use on the window's own thread.
//
// Messages, the prompt dialog and choices are modal dialogs over `parent`; the busy pointer is the
// application's wait cursor (an arrow while a dialog waits for the user). A program without a
// status line or gauge ignores them; the converter window's port (WindowPort) shows them.
#pragma once

#include <QPointer>
#include <QWidget>

#include "store/user_port.h"

namespace xfer::gui {

class DialogPort : public UserPort {
 public:
  explicit DialogPort(QWidget* parent = nullptr) : parent_(parent) {}
  ~DialogPort() override;

  void SetStatus(std::string_view text) override;
  void Gauge(std::int64_t value, std::optional<std::int64_t> maximum) override;
  void SetBusy(bool busy) override;
  Answer ShowMessage(std::string_view text, std::string_view title, Icon icon,
                     Buttons buttons) override;
  bool Prompt(std::string_view title, std::vector<PromptRow>& rows) override;
  std::vector<int> Choose(std::string_view title, const std::vector<std::string>& items,
                          bool several) override;
  bool Option(std::string_view caption, bool current) override;
  void ShowFile(const std::filesystem::path& file) override;

  bool busy() const { return busy_; }
  // The window the dialogs belong to, for a port made before its window.
  void set_parent(QWidget* parent) { parent_ = parent; }

 protected:
  QWidget* parent() const { return parent_; }

 private:
  // Shows the normal pointer while a dialog waits for the user, then the busy one again.
  class ArrowWhileAsking;

  QPointer<QWidget> parent_;
  bool busy_ = false;
};

}  // namespace xfer::gui
