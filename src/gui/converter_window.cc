/*
 * Lays out the common converter window from a Converter description and runs that description's
 * tasks. It shows boxes, an optional list, ticks, option groups, the Tabulon box, status rows, a
 * gauge and buttons. StartTask takes a snapshot of the form's values and runs the task on a
 * QThread. The task's outcome goes into outcome_, which EndRun reads back on the window's thread
 * when the thread finishes. While a task runs every input is disabled and closing the window is
 * refused. The vectors boxes_, ticks_, option_buttons_ and status_values_ are kept parallel, entry
 * by entry, to their lists in form_.
 */
#include "gui/converter_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <optional>

#include "converters/registry.h"
#include "frame/bundled_definitions.h"
#include "frame/dry_run.h"
#include "frame/reconciliation_report.h"
#include "frame/settings.h"
#include "gui/browse_filter.h"
#include "gui/gauge_widget.h"
#include "gui/message_box.h"
#include "gui/report_dialog.h"
#include "gui/window_port.h"
#include "store/stop_program.h"

namespace xfer::gui {

namespace {

// The length is passed explicitly, so the view need not end in a NUL.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Boxes this short (a company number) are drawn as wide as their text, others as wide as a path.
constexpr int kShortBox = 8;
// The minimum width, in average characters, of path boxes and of the Tabulon box.
constexpr int kPathBoxCharacters = 44;

QLabel* SunkenLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // An ignored horizontal size policy keeps long status text from widening the fixed-size window.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  label->setMinimumHeight(label->fontMetrics().height() + 6);
  label->setMargin(2);
  return label;
}

// Where a browse starts when no earlier one says: the form's folder if it exists here.
QString StartFolder(const std::string& start_folder) {
  const QString folder = FromUtf8(start_folder);
  // A form folder that does not exist on this machine falls back to the home folder.
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  return QDir::homePath();
}

}  // namespace

ConverterWindow::ConverterWindow(Converter form, QWidget* parent)
    : ProgramWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      form_(std::move(form)),
      port_(std::make_unique<WindowPort>(*this)) {
  setWindowTitle(FromUtf8(form_.title));
  // Read before the controls exist, then put into the Tabulon box once BuildControls has created
  // it.
  const std::string data_folder = ReadSetting("Datos_dir");
  program_folder_ = DefaultProgramFolder().string();
  BuildControls();
  tabulon_->setText(FromUtf8(data_folder));
  // Fills the list from the boxes' starting values.
  FillList();
}

ConverterWindow::~ConverterWindow() {
  // The boxes outlive the members (Qt deletes children after them): a box losing the focus
  // while it is deleted must not refill the list from a description already gone.
  for (const BoxControls& controls : boxes_) controls.edit->disconnect(this);
}

UserPort& ConverterWindow::port() { return *port_; }

// Grid column 0 holds captions, column 1 the boxes and column 2 the browse buttons; only column 1
// stretches.
void ConverterWindow::BuildControls() {
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  const QFontMetrics metrics(font());
  int row = 0;
  for (std::size_t i = 0; i < form_.boxes.size(); ++i) {
    const Box& spec = form_.boxes[i];
    BoxControls controls{spec.key};
    // A box's load function, when set, overrides its fixed starting value.
    controls.edit = new QLineEdit(FromUtf8(spec.load ? spec.load() : spec.value), this);
    auto* caption = new QLabel(FromUtf8(spec.caption), this);
    caption->setBuddy(controls.edit);
    grid->addWidget(caption, row, 0);
    if (spec.max_length > 0) controls.edit->setMaxLength(spec.max_length);
    if (spec.max_length > 0 && spec.max_length <= kShortBox) {
      // A short box is as wide as max_length + 2 zeros plus 8 pixels. For max_length 3 that is the
      // width of "00000" plus 8.
      controls.edit->setFixedWidth(
          metrics.horizontalAdvance(QString(spec.max_length + 2, QLatin1Char('0'))) + 8);
      grid->addWidget(controls.edit, row, 1, Qt::AlignLeft);
    } else {
      controls.edit->setMinimumWidth(metrics.averageCharWidth() * kPathBoxCharacters);
      grid->addWidget(controls.edit, row, 1);
    }
    if (spec.browse) {
      controls.browse = new QPushButton(FromUtf8(spec.browse->button), this);
      controls.browse->setAutoDefault(false);
      // The index i is captured because BrowseFor reads form_.boxes[i], so boxes_ must stay in the
      // same order as form_.boxes.
      connect(controls.browse, &QPushButton::clicked, this, [this, i] { BrowseFor(i); });
      grid->addWidget(controls.browse, row, 2);
    }
    if (form_.list && form_.list->follows == spec.key) {
      // Leaving or confirming the followed box refills the list.
      connect(controls.edit, &QLineEdit::editingFinished, this, &ConverterWindow::FillList);
    }
    boxes_.push_back(controls);
    ++row;
  }

  if (form_.list) {
    auto* frame = new QGroupBox(FromUtf8(form_.list->caption), this);
    list_ = new QListWidget(frame);
    list_->setSelectionMode(form_.list->several ? QAbstractItemView::MultiSelection
                                                : QAbstractItemView::SingleSelection);
    // With sorting, row order can differ from fill order, which is why ChosenInList matches rows
    // by their text.
    list_->setSortingEnabled(form_.list->sorted);
    list_->setMinimumHeight(metrics.height() * 8);
    auto* frame_layout = new QVBoxLayout(frame);
    frame_layout->addWidget(list_);
    grid->addWidget(frame, row++, 0, 1, 3);
  }

  for (const Tick& spec : form_.ticks) {
    auto* tick = new QCheckBox(FromUtf8(spec.caption), this);
    tick->setChecked(spec.value);
    // An asked tick is hidden but still pushed into ticks_, which keeps ticks_ index-aligned with
    // form_.ticks for TickValue.
    const bool shown = spec.visible && !spec.asked;
    tick->setVisible(shown);
    ticks_.push_back(tick);
    if (shown) grid->addWidget(tick, row++, 1);
  }

  for (std::size_t g = 0; g < form_.option_groups.size(); ++g) {
    const OptionGroup& spec = form_.option_groups[g];
    auto* frame = new QGroupBox(FromUtf8(spec.caption), this);
    auto* frame_layout = new QVBoxLayout(frame);
    std::vector<QRadioButton*> buttons;
    for (std::size_t b = 0; b < spec.buttons.size(); ++b) {
      auto* button = new QRadioButton(FromUtf8(spec.buttons[b].caption), frame);
      // Only the button at `initial` starts checked. An index outside the group leaves none
      // checked.
      button->setChecked(static_cast<int>(b) == spec.initial);
      // Toggling fires on both the button turning off and the one turning on; only the one turning
      // on acts.
      connect(button, &QRadioButton::toggled, this, [this, g, b](bool on) {
        if (on) ChooseOption(g, b);
      });
      frame_layout->addWidget(button);
      buttons.push_back(button);
    }
    option_buttons_.push_back(std::move(buttons));
    grid->addWidget(frame, row++, 0, 1, 3);
  }

  tabulon_ = new QLineEdit(this);
  tabulon_->setMinimumWidth(metrics.averageCharWidth() * kPathBoxCharacters);
  auto* tabulon_caption = new QLabel(FromUtf8(form_.tabulon_caption), this);
  tabulon_caption->setBuddy(tabulon_);
  grid->addWidget(tabulon_caption, row, 0);
  grid->addWidget(tabulon_, row++, 1);

  auto* status = new QGridLayout;
  status->setColumnStretch(1, 1);
  int status_row = 0;
  for (const StatusRow row : form_.status_rows) {
    status->addWidget(new QLabel(FromUtf8(StatusCaption(row)), this), status_row, 0);
    status_values_.push_back(SunkenLabel(this));
    status->addWidget(status_values_.back(), status_row++, 1);
  }
  // The status line spans both columns under the status rows.
  status_line_ = SunkenLabel(this);
  status->addWidget(status_line_, status_row, 0, 1, 2);

  gauge_ = new GaugeWidget(this);

  start_ = new QPushButton(FromUtf8(form_.start_caption), this);
  exit_ = new QPushButton(FromUtf8(form_.exit_caption), this);
  // Enter starts the run.
  start_->setDefault(true);
  exit_->setAutoDefault(false);
  connect(start_, &QPushButton::clicked, this, &ConverterWindow::Start);
  connect(exit_, &QPushButton::clicked, this, [this] { EndProgram(0); });
  // When ticked, the run's folders are replaced by DryRunFolders in RunOnWorker.
  simulate_ = new QCheckBox(QStringLiteral("Simular (no escribir nada)"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(simulate_);
  buttons->addStretch();
  buttons->addWidget(start_);
  if (form_.side_task) {
    side_task_ = new QPushButton(FromUtf8(form_.side_task->caption), this);
    side_task_->setAutoDefault(false);
    connect(side_task_, &QPushButton::clicked, this, &ConverterWindow::StartSideTask);
    buttons->addWidget(side_task_);
  }
  buttons->addWidget(exit_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  layout->addSpacing(6);
  layout->addLayout(status);
  layout->addWidget(gauge_);
  if (!form_.trademark.empty()) {
    auto* trademark = new QLabel(FromUtf8(form_.trademark), this);
    trademark->setAlignment(Qt::AlignCenter);
    trademark->setWordWrap(true);
    layout->addSpacing(4);
    layout->addWidget(trademark);
  }
  // The window takes its size from the layout and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// A group with no button checked sets nothing for its key. The Tabulon box is stored under
// kTabulonBox.
FormValues ConverterWindow::Values() const {
  FormValues values;
  for (const BoxControls& controls : boxes_) {
    values.Set(controls.key, controls.edit->text().toStdString());
  }
  for (std::size_t g = 0; g < option_buttons_.size(); ++g) {
    for (std::size_t b = 0; b < option_buttons_[g].size(); ++b) {
      if (option_buttons_[g][b]->isChecked()) {
        values.Set(form_.option_groups[g].key, form_.option_groups[g].buttons[b].value);
      }
    }
  }
  values.Set(kTabulonBox, tabulon_->text().toStdString());
  return values;
}

void ConverterWindow::ChooseOption(std::size_t group, std::size_t button) {
  const OptionGroup& spec = form_.option_groups[group];
  if (!spec.chosen) return;
  FormValues values = Values();
  // The group's callback may rewrite any value; SetValues writes the result back and refills the
  // list if needed.
  spec.chosen(spec.buttons[button].value, values);
  SetValues(values);
}

QRadioButton* ConverterWindow::option_button(std::string_view key, int index) const {
  for (std::size_t g = 0; g < form_.option_groups.size(); ++g) {
    if (form_.option_groups[g].key != key) continue;
    // An index outside the group gives nullptr, as an unknown key does.
    if (index < 0 || index >= static_cast<int>(option_buttons_[g].size())) return nullptr;
    return option_buttons_[g][static_cast<std::size_t>(index)];
  }
  return nullptr;
}

void ConverterWindow::SetValues(const FormValues& values) {
  for (const BoxControls& controls : boxes_) {
    const QString text = QString::fromStdString(values.Text(controls.key));
    // Boxes whose text is unchanged are left untouched.
    if (controls.edit->text() != text) controls.edit->setText(text);
  }
  tabulon_->setText(QString::fromStdString(values.Text(kTabulonBox)));
  // Refills only when the followed value changed or the list is empty.
  FillList();
}

QLineEdit* ConverterWindow::box(std::string_view key) const {
  if (key == kTabulonBox) return tabulon_;
  for (const BoxControls& controls : boxes_) {
    if (controls.key == key) return controls.edit;
  }
  return nullptr;
}

QPushButton* ConverterWindow::browse_button(std::string_view key) const {
  for (const BoxControls& controls : boxes_) {
    if (controls.key == key) return controls.browse;
  }
  return nullptr;
}

void ConverterWindow::BrowseFor(std::size_t box_index) {
  const Box& spec = form_.boxes[box_index];
  const Browse& browse = *spec.browse;
  // The folder of the last successful browse wins over the form's start folder.
  const QString start =
      last_browsed_folder_.isEmpty() ? StartFolder(browse.start_folder) : last_browsed_folder_;
  QString chosen;
  if (browse.folder) {
    chosen = QFileDialog::getExistingDirectory(this, FromUtf8(browse.title), start);
    if (chosen.isEmpty()) return;
    last_browsed_folder_ = chosen;
  } else {
    QFileDialog dialog(this, FromUtf8(browse.title), start);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(QtNameFilters(browse.filter));
    const QString file_name = FromUtf8(browse.file_name);
    // A name with wildcards is a pattern, not a file, so it is not preselected.
    if (!file_name.isEmpty() && !file_name.contains(QLatin1Char('*')) &&
        !file_name.contains(QLatin1Char('?'))) {
      dialog.selectFile(file_name);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    chosen = dialog.selectedFiles().constFirst();
    // Remembers the folder shown in the dialog, not the file.
    last_browsed_folder_ = dialog.directory().absolutePath();
  }
  // On Windows the path gets backslashes.
  const std::string path = QDir::toNativeSeparators(chosen).toStdString();
  FormValues values = Values();
  if (browse.chosen) {
    browse.chosen(path, values);
  } else {
    // Without a callback, a folder browse stores the folder itself and a file browse stores the
    // file's folder in the box.
    values.Set(spec.key, browse.folder ? path : FolderOf(path));
  }
  SetValues(values);
}

void ConverterWindow::FillList() {
  if (!list_ || !form_.list->fill) return;
  const FormValues values = Values();
  const QString source = QString::fromStdString(values.Text(form_.list->follows));
  // An empty list is refilled every time, so a fill that failed or found nothing is tried again.
  if (list_->count() > 0 && source == listed_for_) return;
  listed_for_ = source;
  list_->clear();
  std::vector<std::string> rows;
  try {
    rows = form_.list->fill(*port_, values);
  } catch (const std::exception& error) {
    // A failing fill is shown as a critical message and the list stays empty.
    ShowMessageBox(this, error.what(), "", Icon::kCritical, Buttons::kOk);
  }
  for (const std::string& row : rows) list_->addItem(FromUtf8(row));
}

// Maps selected rows back to indexes of `items` by text, in row order. `taken` sends equal texts
// to different items. For items {"A","B","A"} with both "A" rows selected the result is {0,2}. A
// selected row matching no item is skipped. Without a list the answer is nullopt rather than an
// empty pick.
std::optional<std::vector<int>> ConverterWindow::ChosenInList(
    const std::vector<std::string>& items) const {
  if (!list_) return std::nullopt;
  std::vector<int> chosen;
  std::vector<bool> taken(items.size(), false);
  for (int row = 0; row < list_->count(); ++row) {
    if (!list_->item(row)->isSelected()) continue;
    const std::string text = list_->item(row)->text().toStdString();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!taken[i] && items[i] == text) {
        taken[i] = true;
        chosen.push_back(static_cast<int>(i));
        break;
      }
    }
  }
  return chosen;
}

std::optional<bool> ConverterWindow::TickValue(std::string_view caption) const {
  for (std::size_t i = 0; i < ticks_.size(); ++i) {
    // The first tick with this caption wins.
    if (form_.ticks[i].caption == caption) return ticks_[i]->isChecked();
  }
  return std::nullopt;
}

bool ConverterWindow::AskedTick(std::string_view caption) const {
  for (const Tick& tick : form_.ticks) {
    if (tick.caption == caption) return tick.asked;
  }
  return false;
}

void ConverterWindow::ShowStatus(const std::string& text) {
  if (text.empty()) {
    // Clearing the status line with empty text clears every row value too.
    for (QLabel* value : status_values_) value->clear();
  }
  status_line_->setText(FromUtf8(text));
}

void ConverterWindow::ShowStatusRow(StatusRow row, const std::string& value) {
  for (std::size_t i = 0; i < form_.status_rows.size(); ++i) {
    if (form_.status_rows[i] == row) {
      status_values_[i]->setText(FromUtf8(value));
      return;
    }
  }
  // A row this window does not show goes to the status line as its caption, a blank and the value;
  // an empty value is dropped.
  if (!value.empty()) ShowStatus(std::string(StatusCaption(row)) + " " + value);
}

QString ConverterWindow::StatusValue(StatusRow row) const {
  for (std::size_t i = 0; i < form_.status_rows.size(); ++i) {
    if (form_.status_rows[i] == row) return status_values_[i]->text();
  }
  return {};
}

// Exit and every input are disabled, so nothing can change the values or close the window mid-run.
void ConverterWindow::SetRunning(bool running) {
  running_ = running;
  for (const BoxControls& controls : boxes_) {
    controls.edit->setEnabled(!running);
    if (controls.browse) controls.browse->setEnabled(!running);
  }
  tabulon_->setEnabled(!running);
  if (list_) list_->setEnabled(!running);
  for (QCheckBox* tick : ticks_) tick->setEnabled(!running);
  for (const auto& buttons : option_buttons_) {
    for (QRadioButton* button : buttons) button->setEnabled(!running);
  }
  if (side_task_) side_task_->setEnabled(!running);
  start_->setEnabled(!running);
  exit_->setEnabled(!running);
  simulate_->setEnabled(!running);
}

void ConverterWindow::Start() { StartTask(form_.run); }

void ConverterWindow::StartSideTask() {
  if (form_.side_task) StartTask(form_.side_task->run);
}

void ConverterWindow::StartTask(const RunFunction& run) {
  // A second start while running, or a task with no function, does nothing.
  if (running_ || !run) return;
  const FormValues values = Values();
  const bool dry_run = simulate_->isChecked();
  // A report from an earlier run is closed before the next run starts.
  if (report_dialog_) report_dialog_->close();
  SetRunning(true);
  port_->SetBusy(true);
  QThread* worker =
      QThread::create([this, run, values, dry_run] { RunOnWorker(run, values, dry_run); });
  // The worker emits finished on its own thread, so the auto connection queues EndRun onto this
  // window's thread.
  connect(worker, &QThread::finished, this, &ConverterWindow::EndRun);
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start();
}

void ConverterWindow::RunOnWorker(const RunFunction& run, const FormValues& values, bool dry_run) {
  // Runs on the worker thread; outcome_ is written here and read only by EndRun after the thread
  // finishes.
  outcome_ = Outcome{};
  try {
    StoreContext context(*port_, form_.profile);
    context.program_folder = std::filesystem::path(program_folder_);
    context.data_folder = std::filesystem::path(values.Text(kTabulonBox));
    std::optional<DryRunFolders> dry;
    if (dry_run) {
      // `dry` lives until the end of the try block, for the whole run.
      dry.emplace(context.data_folder, context.program_folder);
      context.program_folder = dry->program();
      context.data_folder = dry->data();
    }
    const RunOutcome outcome = run(context, values);
    outcome_.after = AfterRunOf(form_, outcome);
    // A report is made only for a conversion whose companies CheckCompanies has something to say
    // about.
    if (outcome.converted && !CheckCompanies(outcome).empty()) {
      outcome_.report = ReportText({form_.name, dry_run}, outcome, context.report);
      // In a simulation no report file is named, since the real data folder was not written.
      if (!dry_run) {
        outcome_.report_file = ReportFileBeside(std::filesystem::path(values.Text(kTabulonBox)) /
                                                outcome.companies.front().header_file.filename());
      }
    }
  } catch (const StopProgram& stop) {
    // A StopProgram ends the program with its own title and icon.
    outcome_ = {AfterRun::kEndProgram, true, stop.what(), stop.title(), stop.icon(), {}, {}};
  } catch (const std::exception& error) {
    // Any other exception also ends the program, with a critical message and no title.
    outcome_ = {AfterRun::kEndProgram, true, error.what(), "", Icon::kCritical, {}, {}};
  }
}

void ConverterWindow::EndRun() {
  port_->SetBusy(false);
  port_->SetStatus("");
  // Resets the gauge after the run.
  port_->Gauge(-1, std::nullopt);
  SetRunning(false);
  if (outcome_.stopped) {
    ShowMessageBox(this, outcome_.message, outcome_.title, outcome_.icon, Buttons::kOk);
    // A stopped run shows its message and then ends with status 1.
    EndProgram(1);
  } else if (!outcome_.report.empty()) {
    report_dialog_ =
        new ReportDialog(this, QString::fromStdString(outcome_.report), outcome_.report_file);
    if (outcome_.after == AfterRun::kEndProgram) {
      // With a report shown, the program ends when the report dialog closes.
      connect(report_dialog_, &QDialog::finished, this, [this] { EndProgram(0); });
    }
    report_dialog_->show();
  } else if (outcome_.after == AfterRun::kEndProgram) {
    EndProgram(0);
  }
  // Emitted after every run, whatever its outcome.
  emit RunEnded();
}

void ConverterWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    // The worker still uses this window, so closing is refused during a run.
    event->ignore();
    return;
  }
  ProgramWindow::closeEvent(event);
}

void ConverterWindow::reject() {
  // Escape ends the program with 0 except during a run.
  if (!running_) EndProgram(0);
}

int RunConverter(int argc, char** argv, std::string_view program) {
  const Converter* converter = FindConverter(program);
  // A program name the registry does not know exits with 2 and shows no window.
  if (converter == nullptr) return 2;
  return RunWindowProgram(argc, argv, [converter]() -> std::unique_ptr<ProgramWindow> {
    return std::make_unique<ConverterWindow>(*converter);
  });
}

}  // namespace xfer::gui
