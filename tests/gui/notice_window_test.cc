/*
 * Checks the notice dialog's fixed title, text and button, and that it has no maximize or minimize
 * button. It also checks that the Salir button, closing the frame and Alt+S each end the dialog
 * through QDialog::finished with exit status 0.
 */
#include "gui/notice_window.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace xfer::gui {

class NoticeWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsTheNotice() {
    NoticeWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Conversión Abacor 32 y Abacor 2000"));
    QCOMPARE(window.notice()->text(),
             QStringLiteral("Abacor 32 y Abacor 2000 no necesitan un conversor especial para "
                            "convertir los datos.  Tabulon puede abrirlos directamente en "
                            "Archivo...Abrir Empresa"));
    QCOMPARE(window.exit_button()->text(), QStringLiteral("&Salir"));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
  }

  void SalirAndTheFrameBothEndTheProgram_data() {
    QTest::addColumn<int>("how");
    // The body branches on these numbers: 0 clicks Salir, 1 closes the window, 2 presses Alt+S.
    QTest::newRow("Salir") << 0;
    QTest::newRow("closing the window") << 1;
    QTest::newRow("Alt+S") << 2;
  }
  void SalirAndTheFrameBothEndTheProgram() {
    QFETCH(int, how);
    NoticeWindow window;
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();
    // Clicks and keys are sent only once the window is active, so the Alt+S press reaches it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (how == 0) QTest::mouseClick(window.exit_button(), Qt::LeftButton);
    if (how == 1) QVERIFY(window.close());
    if (how == 2) QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(finished.count(), 1);  // a shortcut clicks after a short animation
    QVERIFY(!window.isVisible());
    QCOMPARE(window.exit_status(), 0);
  }
};

}  // namespace xfer::gui

QTEST_MAIN(xfer::gui::NoticeWindowTest)
#include "notice_window_test.moc"
