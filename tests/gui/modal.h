// Answering the modal dialogs a test opens.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace xfer::gui::testing {

// Runs `answer` with the first modal dialog that opens from now on (polling the event loop), so a
// test can click a dialog that its own call shows and waits for. A dialog that the answer leaves
// open is rejected after a few seconds with a warning, so that a wrong answer fails the test's own
// checks instead of hanging it.
inline void WhenModal(std::function<void(QWidget*)> answer) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    QPointer<QWidget> answered(modal);
    answer(modal);
    QTimer::singleShot(3000, qApp, [answered] {
      if (answered.isNull() || !answered->isVisible()) return;
      qWarning("a modal dialog stayed open after its answer; rejecting it");
      QMetaObject::invokeMethod(answered.data(), "reject");
    });
  });
  timer->start();
}

// Accepts a file dialog with `path` chosen. The file name box takes the name only while it has no
// keyboard focus, which an offscreen window may or may not have given it yet.
inline void ChooseFile(QFileDialog* dialog, const QString& path) {
  if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
  dialog->selectFile(path);
  QMetaObject::invokeMethod(dialog, "accept");
}

}  // namespace xfer::gui::testing
