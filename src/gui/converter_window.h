// The common converter window, laid out from a converter's description (see converter_form.h).
//
// At load the Tabulon box shows the setting "Datos_dir" and the program folder is the setting
// "Directory". The start button runs the form's run on a worker thread with the window's
// WindowPort: the window keeps drawing, its controls are disabled and it cannot be closed until
// the run ends. Then the pointer is normal again, the status is cleared and the gauge reset; a
// run that stopped (StopProgram or any other error) shows its message and ends the program with
// status 1. A run that converted shows its reconciliation report in a ReportDialog; a run that
// returns AfterRun::kEndProgram ends the program with status 0, once that dialog is closed.
// With the tick "Simular (no escribir nada)" the run works in DryRunFolders: nothing is written
// where the books are kept, and the report says what would be written.
#pragma once

#include <QPointer>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/converter_form.h"
#include "gui/program_window.h"
#include "gui/report_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace xfer::gui {

class GaugeWidget;
class WindowPort;

class ConverterWindow : public ProgramWindow {
  Q_OBJECT

 public:
  // Reads the settings; a settings file that cannot be read throws StopProgram.
  explicit ConverterWindow(Converter form, QWidget* parent = nullptr);
  // REQUIRES: no run is going on.
  ~ConverterWindow() override;

  // The texts of the boxes now, the Tabulon box under kTabulonBox.
  FormValues Values() const;

  // Starts the run, as the start button does. Nothing happens while a run is going on.
  void Start();
  // Starts the side task, as its button does.
  void StartSideTask();
  bool running() const { return running_; }

  // The controls, for tests.
  QLineEdit* box(std::string_view key) const;
  QPushButton* browse_button(std::string_view key) const;
  QPushButton* start_button() const { return start_; }
  // "Simular (no escribir nada)": the run writes nothing and reports what it would write.
  QCheckBox* simulate_box() const { return simulate_; }
  // The report of the last run while its dialog is open; nullptr otherwise.
  ReportDialog* report_dialog() const { return report_dialog_; }
  QPushButton* side_task_button() const { return side_task_; }
  // The option button `index` of the group `key`; nullptr when there is none.
  QRadioButton* option_button(std::string_view key, int index) const;
  QPushButton* exit_button() const { return exit_; }
  QListWidget* list() const { return list_; }
  GaugeWidget* gauge() const { return gauge_; }
  QLabel* status_line() const { return status_line_; }
  // The value shown in a status row; empty when the window has no such row.
  QString StatusValue(StatusRow row) const;
  UserPort& port();

 signals:
  // A run has ended and the window is ready again (or is closing).
  void RunEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  friend class WindowPort;

  struct BoxControls {
    std::string key;
    QLineEdit* edit = nullptr;
    QPushButton* browse = nullptr;
  };
  struct Outcome {
    AfterRun after = AfterRun::kStayOpen;
    bool stopped = false;
    std::string message;
    std::string title;
    Icon icon = Icon::kCritical;
    std::string report;                  // the reconciliation report; empty when none
    std::filesystem::path report_file;  // where its save button writes; empty in a dry run
  };

  void BuildControls();
  void BrowseFor(std::size_t box_index);
  void SetValues(const FormValues& values);
  void FillList();
  void SetRunning(bool running);
  void StartTask(const RunFunction& run);
  void RunOnWorker(const RunFunction& run, const FormValues& values, bool dry_run);
  void ChooseOption(std::size_t group, std::size_t button);
  void EndRun();

  // For the port, on the window's thread.
  void ShowStatus(const std::string& text);
  void ShowStatusRow(StatusRow row, const std::string& value);
  std::optional<std::vector<int>> ChosenInList(const std::vector<std::string>& items) const;
  std::optional<bool> TickValue(std::string_view caption) const;
  // True when the tick `caption` is a question the window asks (Tick::asked).
  bool AskedTick(std::string_view caption) const;

  Converter form_;
  std::unique_ptr<WindowPort> port_;
  std::string program_folder_;
  QString last_browsed_folder_;
  QString listed_for_;

  std::vector<BoxControls> boxes_;
  QLineEdit* tabulon_ = nullptr;
  QListWidget* list_ = nullptr;
  std::vector<QCheckBox*> ticks_;
  std::vector<std::vector<QRadioButton*>> option_buttons_;  // by group, then by button
  std::vector<QLabel*> status_values_;
  QLabel* status_line_ = nullptr;
  GaugeWidget* gauge_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* side_task_ = nullptr;
  QPushButton* exit_ = nullptr;
  QCheckBox* simulate_ = nullptr;
  QPointer<ReportDialog> report_dialog_;

  bool running_ = false;
  Outcome outcome_;  // written by the worker, read after it has finished
};

// Runs the window of the registered converter `program` ("xfer01"); returns its exit status.
int RunConverter(int argc, char** argv, std::string_view program);

}  // namespace xfer::gui
