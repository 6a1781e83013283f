/*
 * Builds the fixed notice window: a bold, enlarged, dark red message, centred above a single
 * centred exit button. Both that button and reject end the program with status 0.
 */
#include "gui/notice_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace xfer::gui {

NoticeWindow::NoticeWindow(QWidget* parent)
    : ProgramWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("Conversión Abacor 32 y Abacor 2000"));
  notice_ = new QLabel(
      QStringLiteral("Abacor 32 y Abacor 2000 no necesitan un conversor especial para convertir "
                     "los datos.  Tabulon puede abrirlos directamente en Archivo...Abrir Empresa"),
      this);
  QFont large = notice_->font();
  large.setBold(true);
  large.setPointSizeF(large.pointSizeF() * 1.4);
  notice_->setFont(large);
  notice_->setStyleSheet(QStringLiteral("color: #800000;"));
  notice_->setWordWrap(true);
  notice_->setAlignment(Qt::AlignCenter);
  // Fixing the width to about 40 average characters makes the word wrap break the message into
  // lines of roughly that length.
  notice_->setFixedWidth(notice_->fontMetrics().averageCharWidth() * 40);

  exit_ = new QPushButton(QStringLiteral("&Salir"), this);
  exit_->setDefault(true);
  connect(exit_, &QPushButton::clicked, this, [this] { EndProgram(0); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(exit_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->addWidget(notice_);
  layout->addSpacing(16);
  layout->addLayout(buttons);
  // SetFixedSize gives the window the layout's size hint and keeps the user from resizing it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void NoticeWindow::reject() { EndProgram(0); }

}  // namespace xfer::gui
