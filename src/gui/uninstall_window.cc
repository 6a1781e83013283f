/*
 * Builds the uninstaller's only window, a yes/no question, together with its program entry. Si
 * runs UninstallSuite through the port and ends with status 0, or with 1 after showing a
 * StopProgram failure. No, Esc and the frame's close button all end with 0. RunUninstaller makes
 * the port first, then the window, and then gives the port the window as the parent for its
 * dialogs.
 */
#include "gui/uninstall_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "frame/uninstall.h"
#include "gui/dialog_port.h"
#include "store/stop_program.h"

namespace xfer::gui {

UninstallWindow::UninstallWindow(UserPort& port, std::filesystem::path own_program, QWidget* parent)
    : ProgramWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      port_(port),
      own_program_(std::move(own_program)) {
  setWindowTitle(QStringLiteral("Desinstalar Zovozuzadod Tabulon"));
  auto* question = new QLabel(
      QStringLiteral("¿Está seguro que desea desinstalar los Zovozuzadod a Tabulon?"), this);
  QFont large = question->font();
  large.setBold(true);
  large.setPointSizeF(large.pointSizeF() * 1.4);
  question->setFont(large);
  question->setWordWrap(true);
  question->setAlignment(Qt::AlignCenter);
  // A fixed width of about 36 average characters of the enlarged font makes the label wrap the
  // question instead of widening the window.
  question->setFixedWidth(question->fontMetrics().averageCharWidth() * 36);

  yes_ = new QPushButton(QStringLiteral("Si"), this);
  no_ = new QPushButton(QStringLiteral("No"), this);
  yes_->setDefault(true);
  // Not auto-default, so Enter answers Si even while No has the focus.
  no_->setAutoDefault(false);
  connect(yes_, &QPushButton::clicked, this, &UninstallWindow::Uninstall);
  connect(no_, &QPushButton::clicked, this, [this] { EndProgram(0); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(yes_);
  buttons->addSpacing(12);
  buttons->addWidget(no_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->addWidget(question);
  layout->addSpacing(16);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void UninstallWindow::Uninstall() {
  try {
    UninstallSuite(port_, own_program_);
  } catch (const StopProgram& stop) {
    port_.ShowMessage(stop.what(), stop.title(), stop.icon(), Buttons::kOk);
    EndProgram(1);
    return;
  }
  EndProgram(0);
}

// Esc and the frame's close button both reach reject(); going through EndProgram records status 0
// before the dialog closes.
void UninstallWindow::reject() { EndProgram(0); }

int RunUninstaller(int argc, char** argv) {
  // Held outside the factory so that the port, which the window keeps by reference, outlives the
  // window until RunWindowProgram returns.
  std::unique_ptr<DialogPort> port;
  return RunWindowProgram(argc, argv, [&port]() -> std::unique_ptr<ProgramWindow> {
    port = std::make_unique<DialogPort>();
    const std::filesystem::path own_program = QCoreApplication::applicationFilePath().toStdString();
    auto window = std::make_unique<UninstallWindow>(*port, own_program);
    port->set_parent(window.get());
    return window;
  });
}

}  // namespace xfer::gui
