/*
 * Shows a run's report read-only, in a fixed-width font and without line wrapping. When a target
 * path is given, it also offers to write that text to the path. ReportFileBeside derives the usual
 * target from the header file's path.
 */
#include "gui/report_dialog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <fstream>

#include "gui/message_box.h"

namespace xfer::gui {

ReportDialog::ReportDialog(QWidget* parent, const QString& text, std::filesystem::path save_to)
    : QDialog(parent), save_to_(std::move(save_to)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Informe de conciliación"));
  text_ = new QPlainTextEdit(this);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text_->setPlainText(text);
  text_->setMinimumSize(760, 360);
  close_ = new QPushButton(QStringLiteral("Cerrar"), this);
  close_->setDefault(true);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  if (!save_to_.empty()) {
    save_ = new QPushButton(QStringLiteral("Guardar informe"), this);
    // Not auto-default, so Enter still triggers Cerrar even after the save button has had the
    // focus.
    save_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &ReportDialog::Save);
    buttons->addWidget(save_);
  }
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(buttons);
}

void ReportDialog::Save() {
  // Any earlier report at this path is truncated; binary mode writes the UTF-8 text and its
  // newlines unchanged.
  std::ofstream out(save_to_, std::ios::binary | std::ios::trunc);
  out << text_->toPlainText().toStdString();
  out.close();
  // Checked after close() so that a failure to flush the last bytes is reported too.
  if (out) {
    ShowMessageBox(this, "Informe guardado en " + save_to_.string(), "", Icon::kInformation,
                   Buttons::kOk);
  } else {
    ShowMessageBox(this, "No se puede guardar el informe en " + save_to_.string(), "",
                   Icon::kCritical, Buttons::kOk);
  }
}

std::filesystem::path ReportFileBeside(const std::filesystem::path& header_file) {
  // stem() drops only the last extension, so "a.b.QXt" gives "a.b - informe.txt".
  return header_file.parent_path() / (header_file.stem().string() + " - informe.txt");
}

}  // namespace xfer::gui
