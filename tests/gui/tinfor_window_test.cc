// The TINFOR window (xfer01), clicked on the offscreen platform.
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include "converters/registry.h"
#include "fixtures/temp_folder.h"
#include "fixtures/tinfor_company.h"
#include "frame/settings.h"
#include "gui/converter_window.h"
#include "gui/prompt_dialog.h"
#include "modal.h"

namespace xfer::gui {

// Clicks the xfer01 converter window on the offscreen platform. Each test gets its own temporary
// folder with a settings file whose data folder is an empty Datos and whose definitions folder is
// the source tree's tabulon. Dialogs the window opens and waits on are answered through
// testing::WhenModal, registered before the click that opens them.
class TinforWindowTest : public QObject {
  Q_OBJECT

 private:
  // Created in init and deleted in cleanup, so every test starts from a fresh, empty folder.
  fixtures::TempFolder* temp_ = nullptr;

 private slots:
  void init() {
    temp_ = new fixtures::TempFolder;
    qputenv("XFER_SETTINGS", (temp_->path() / "settings.ini").string().c_str());
    std::filesystem::create_directories(temp_->path() / "Datos");
    WriteSetting("Datos_dir", (temp_->path() / "Datos").string());
    // The definitions bundled in tabulon/ of the source tree.
    WriteSetting("Directory", (std::filesystem::path(XFER_SOURCE_DIR) / "tabulon").string());
  }
  void cleanup() {
    // The variable is cleared before the folder is deleted, so XFER_SETTINGS never outlives the
    // file its path points to.
    qunsetenv("XFER_SETTINGS");
    delete temp_;
  }

  void TheWindowShowsItsControls() {
    ConverterWindow window(*FindConverter("xfer01"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Conversión TINFOR C91"));
    QCOMPARE(window.box("folder")->text(), QStringLiteral("C:\\TINFORC\\DATOS\\"));
    QCOMPARE(window.box("company")->text(), QStringLiteral("010"));
    QCOMPARE(window.box("company")->maxLength(), 3);
    QCOMPARE(window.browse_button("folder")->text(), QStringLiteral("Examinar"));
    QCOMPARE(window.start_button()->text(), QStringLiteral("Comenzar Conversión"));
    QCOMPARE(window.exit_button()->text(), QStringLiteral("Salir"));
    QStringList labels;
    for (const QLabel* label : window.findChildren<QLabel*>()) labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("Directorio Datos Tinfor C91")));
    QVERIFY(labels.contains(QStringLiteral("Nº Empresa Tinfor")));
    QVERIFY(labels.contains(QStringLiteral("Destino Tabulon")));
    QVERIFY(labels.contains(
        QStringLiteral("TINFOR C91 es marca registrada de Tacoronte Informatica, S.A.")));
  }

  // The company number comes from the file name only: a dot or digits in the folders above it
  // do not move it.
  void BrowsingTakesTheCompanyNumberFromTheJournalChosen() {
    // The folders above the file contain a dot and digits, which must not leak into the company
    // number; only the file name 020ASIE supplies 020.
    const std::filesystem::path journal = temp_->Write("tinfor.v2/datos/020ASIE", "");
    ConverterWindow window(*FindConverter("xfer01"));
    window.show();
    testing::WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Buscar Directorio Datos Tinfor C91"));
      testing::ChooseFile(dialog, QString::fromStdString(journal.string()));
    });
    // The click opens the file dialog and waits, and the answer above closes it by choosing the
    // journal. The folder box then gets the journal's folder with a trailing '/'.
    QTest::mouseClick(window.browse_button("folder"), Qt::LeftButton);
    QCOMPARE(window.box("company")->text(), QStringLiteral("020"));
    QCOMPARE(window.box("folder")->text(),
             QString::fromStdString(journal.parent_path().string() + "/"));
  }

  // A whole run from the window: the prompt proposes the year, the user changes the code, the
  // closing message is shown and the company is written under the code typed.
  void ARunConvertsTheCompanyUnderTheCodeTyped() {
    const std::filesystem::path source = temp_->path() / "tinfor";
    // Company 020 gets one account and one line dated 1998, and that year is what the prompt later
    // proposes as "98".
    fixtures::WriteTinforCompany(
        source, "020",
        {.accounts = {{"430000001", "Cliente"}},
         .lines = {{1998, 3, 10, "430000001", "    1", "Venta", 1000, 0}}});
    ConverterWindow window(*FindConverter("xfer01"));
    QSignalSpy ended(&window, &ConverterWindow::RunEnded);
    window.show();
    window.box("folder")->setText(QString::fromStdString(source.string()));
    window.box("company")->setText(QStringLiteral("020"));

    QString closing;
    testing::WhenModal([&](QWidget* modal) {
      auto* prompt = qobject_cast<PromptDialog*>(modal);
      QVERIFY(prompt != nullptr);
      QCOMPARE(prompt->windowTitle(), QStringLiteral("Empresas destino Tabulon"));
      QCOMPARE(prompt->value_box(0)->text(), QStringLiteral("98"));
      prompt->value_box(0)->setText(QStringLiteral("07"));
      // Registered from inside the prompt's answer, before it clicks accept, so the next modal
      // caught is the closing message box rather than the prompt again. Its text is kept in
      // `closing` for the checks after the run.
      testing::WhenModal([&](QWidget* next) {
        auto* box = qobject_cast<QMessageBox*>(next);
        QVERIFY(box != nullptr);
        closing = box->text();
        box->accept();
      });
      QTest::mouseClick(prompt->accept_button(), Qt::LeftButton);
    });
    QTest::mouseClick(window.start_button(), Qt::LeftButton);
    // The run signals its end through RunEnded, and the wait allows it up to ten seconds.
    QVERIFY(ended.wait(10000));
    QVERIFY2(closing.startsWith(QStringLiteral("Conversión terminada")), qPrintable(closing));
    // The files this company lacks are named as notes, asking for nothing.
    QVERIFY2(closing.contains(QStringLiteral("020acum: no existe")), qPrintable(closing));
    // The header file is named after the year, 98, while the data file carries the typed code, 07.
    QVERIFY(std::filesystem::exists(temp_->path() / "Datos" / "Empresa Tinfor 98.QXt"));
    QVERIFY(!temp_->Read("Datos/PLANC07.QXd").empty());
    QVERIFY(window.isVisible());
    // The reconciliation report is shown, and saved beside the header.
    QVERIFY(window.report_dialog() != nullptr);
    QVERIFY(window.report_dialog()->text_view()->toPlainText().contains(
        QStringLiteral("Resultado: cuadra")));
    // The save button opens a dialog that must be accepted; the report then lands in Datos beside
    // the header.
    testing::WhenModal([](QWidget* saved) { QMetaObject::invokeMethod(saved, "accept"); });
    QTest::mouseClick(window.report_dialog()->save_button(), Qt::LeftButton);
    QVERIFY(temp_->Read("Datos/Empresa Tinfor 98 - informe.txt").find("Informe de conciliación") !=
            std::string::npos);
  }

  // With "Simular (no escribir nada)" ticked, a run writes nothing and reports what it would.
  void ASimulatedRunWritesNothing() {
    const std::filesystem::path source = temp_->path() / "tinfor";
    fixtures::WriteTinforCompany(
        source, "020", {.lines = {{1998, 3, 10, "430000001", "    1", "Venta", 1000, 0}}});
    ConverterWindow window(*FindConverter("xfer01"));
    QSignalSpy ended(&window, &ConverterWindow::RunEnded);
    window.show();
    window.box("folder")->setText(QString::fromStdString(source.string()));
    window.box("company")->setText(QStringLiteral("020"));
    window.simulate_box()->setChecked(true);
    testing::WhenModal([](QWidget* prompt) {
      // Nested the same way: the closing box is answered only after the prompt, and both are
      // accepted without further checks.
      testing::WhenModal([](QWidget* closing) { QMetaObject::invokeMethod(closing, "accept"); });
      QMetaObject::invokeMethod(prompt, "accept");
    });
    QTest::mouseClick(window.start_button(), Qt::LeftButton);
    QVERIFY(ended.wait(10000));
    // Datos was created empty in init, so anything in it would have come from the run.
    QVERIFY(std::filesystem::is_empty(temp_->path() / "Datos"));
    QVERIFY(window.report_dialog() != nullptr);
    QVERIFY(window.report_dialog()->text_view()->toPlainText().contains(
        QStringLiteral("Simulación")));
    // A simulation offers no save button for its report.
    QVERIFY(window.report_dialog()->save_button() == nullptr);
  }
};

}  // namespace xfer::gui

QTEST_MAIN(xfer::gui::TinforWindowTest)
#include "tinfor_window_test.moc"
