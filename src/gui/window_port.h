// The user port of a converter window, callable from the run's worker thread.
//
// Every call is carried out on the window's thread: status, gauge and busy pointer are posted
// without waiting; messages, the prompt, choices and options wait for the user's answer. Posted
// and waiting calls keep their order. Gauge changes are applied here and only the latest state is
// drawn, so a run may move the gauge as often as it likes. Called on the window's thread, every
// call is direct.
#pragma once

#include <mutex>

#include "frame/gauge_model.h"
#include "gui/dialog_port.h"

namespace xfer::gui {

class ConverterWindow;

class WindowPort : public DialogPort {
 public:
  explicit WindowPort(ConverterWindow& window);

  void SetStatus(std::string_view text) override;
  void SetStatusRow(StatusRow row, std::string_view value) override;
  void Gauge(std::int64_t value, std::optional<std::int64_t> maximum) override;
  void SetBusy(bool busy) override;
  Answer ShowMessage(std::string_view text, std::string_view title, Icon icon,
                     Buttons buttons) override;
  bool Prompt(std::string_view title, std::vector<PromptRow>& rows) override;
  std::vector<int> Choose(std::string_view title, const std::vector<std::string>& items,
                          bool several) override;
  bool Option(std::string_view caption, bool current) override;

 private:
  bool OnWindowThread() const;
  // Runs `call` on the window's thread and waits for it.
  template <typename Call>
  void Wait(Call call);
  // Draws the latest gauge state, on the window's thread.
  void DrawGauge();

  ConverterWindow& window_;
  std::mutex gauge_mutex_;
  GaugeModel gauge_;
  bool gauge_posted_ = false;
};

}  // namespace xfer::gui
