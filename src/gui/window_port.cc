/*
 * Forwards each user-port call to the converter window's thread through its event queue. Display
 * calls are queued without waiting. Questions use blocking queued calls, so the worker stays
 * blocked until the answer is set. Gauge updates are merged in a model guarded by a mutex, and
 * gauge_posted_ keeps at most one draw pending.
 */
#include "gui/window_port.h"

#include <QMetaObject>
#include <QThread>
#include <string>

#include "gui/converter_window.h"
#include "gui/gauge_widget.h"

namespace xfer::gui {

WindowPort::WindowPort(ConverterWindow& window) : DialogPort(&window), window_(window) {}

bool WindowPort::OnWindowThread() const { return QThread::currentThread() == window_.thread(); }

template <typename Call>
void WindowPort::Wait(Call call) {
  if (OnWindowThread()) {
    call();
  } else {
    // A blocking queued call from the window's own thread would deadlock, hence the direct branch;
    // `call` may capture locals by reference because the caller waits.
    QMetaObject::invokeMethod(&window_, call, Qt::BlockingQueuedConnection);
  }
}

void WindowPort::SetStatusRow(StatusRow row, std::string_view value) {
  if (OnWindowThread()) {
    window_.ShowStatusRow(row, std::string(value));
    return;
  }
  // The text is copied into the lambda because the caller's string_view may be gone before the
  // window thread runs it.
  QMetaObject::invokeMethod(
      &window_, [this, row, shown = std::string(value)] { window_.ShowStatusRow(row, shown); },
      Qt::QueuedConnection);
}

void WindowPort::SetStatus(std::string_view text) {
  if (OnWindowThread()) {
    window_.ShowStatus(std::string(text));
    return;
  }
  QMetaObject::invokeMethod(
      &window_, [this, shown = std::string(text)] { window_.ShowStatus(shown); },
      Qt::QueuedConnection);
}

void WindowPort::Gauge(std::int64_t value, std::optional<std::int64_t> maximum) {
  {
    std::lock_guard lock(gauge_mutex_);
    // Nothing is posted when Apply returns false or a draw is already pending; that pending draw
    // reads the latest state, so 1000 quick calls post one draw.
    if (!gauge_.Apply(value, maximum) || gauge_posted_) return;
    gauge_posted_ = true;
  }
  if (OnWindowThread()) {
    DrawGauge();
  } else {
    QMetaObject::invokeMethod(
        &window_, [this] { DrawGauge(); }, Qt::QueuedConnection);
  }
}

void WindowPort::DrawGauge() {
  GaugeModel state;
  {
    std::lock_guard lock(gauge_mutex_);
    state = gauge_;
    // Cleared under the same lock as the copy, so any Gauge call after this posts a fresh draw.
    gauge_posted_ = false;
  }
  window_.gauge()->Show(state);
}

void WindowPort::SetBusy(bool busy) {
  if (OnWindowThread()) {
    DialogPort::SetBusy(busy);
    return;
  }
  QMetaObject::invokeMethod(
      &window_, [this, busy] { DialogPort::SetBusy(busy); }, Qt::QueuedConnection);
}

Answer WindowPort::ShowMessage(std::string_view text, std::string_view title, Icon icon,
                               Buttons buttons) {
  Answer answer = Answer::kOk;
  Wait([&] { answer = DialogPort::ShowMessage(text, title, icon, buttons); });
  return answer;
}

bool WindowPort::Prompt(std::string_view title, std::vector<PromptRow>& rows) {
  bool accepted = false;
  Wait([&] { accepted = DialogPort::Prompt(title, rows); });
  return accepted;
}

std::vector<int> WindowPort::Choose(std::string_view title, const std::vector<std::string>& items,
                                    bool several) {
  std::vector<int> chosen;
  Wait([&] {
    std::optional<std::vector<int>> in_list = window_.ChosenInList(items);
    chosen = in_list ? std::move(*in_list) : DialogPort::Choose(title, items, several);
  });
  return chosen;
}

bool WindowPort::Option(std::string_view caption, bool current) {
  // ShowMessage already waits on the window thread, so this branch does not wrap it in Wait.
  if (window_.AskedTick(caption)) {
    return ShowMessage(caption, "", Icon::kQuestion, Buttons::kYesNo) == Answer::kYes;
  }
  bool value = current;
  Wait([&] { value = window_.TickValue(caption).value_or(current); });
  return value;
}

}  // namespace xfer::gui
