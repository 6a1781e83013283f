// Pictures of every window, for a person to look at: set XFER_SCREENSHOTS to a folder and run
// this program (under Xvfb or on a desktop). Without it the test is skipped.
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "frame/settings.h"
#include "gui/converter_window.h"
#include "gui/message_box.h"
#include "gui/notice_window.h"
#include "gui/prompt_dialog.h"
#include "gui/uninstall_window.h"
#include "modal.h"
#include "sample_forms.h"

namespace xfer::gui {

// Writes one PNG per window into the folder named by XFER_SCREENSHOTS. Each slot first fills its
// window with sample content so the picture shows it in use.
class ScreenshotsTest : public QObject {
  Q_OBJECT

 private:
  // Read once in initTestCase; when it is empty, every slot is skipped.
  QString folder_;
  fixtures::TempFolder temp_;

  // Sizes the window to its contents and waits until it is exposed before grabbing, so the picture
  // is not taken of an unpainted window. The file is saved as <name>.png in folder_.
  void Save(QWidget& window, const QString& name) {
    window.adjustSize();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.grab().save(folder_ + QLatin1Char('/') + name + QStringLiteral(".png")));
  }

 private slots:
  void initTestCase() {
    folder_ = qEnvironmentVariable("XFER_SCREENSHOTS");
    if (folder_.isEmpty()) QSKIP("XFER_SCREENSHOTS names no folder");
    // Settings go to an ini file in the temporary folder, so the data and program folders shown in
    // the windows come from the two values written here.
    qputenv("XFER_SETTINGS", (temp_.path() / "settings.ini").string().c_str());
    WriteSetting("Datos_dir", "/home/contable/Tabulon/Datos/");
    WriteSetting("Directory", "/opt/tabulon/");
  }

  void ConverterWindows() {
    ConverterWindow tinfor(testing::FileBrowsingForm());
    tinfor.port().SetStatus("Convertiendo Plan ");
    // 150 of 200 is the three-quarter state, which the gauge test expects to draw with yellow
    // text.
    tinfor.port().Gauge(150, 200);
    Save(tinfor, QStringLiteral("converter-file-browsing"));

    temp_.Write("contaplus/EMP01/x", "");
    temp_.Write("contaplus/EMP02/x", "");
    temp_.Write("contaplus/Año 2003 Ñandú/x", "");
    ConverterWindow contaplus(testing::ListForm());
    contaplus.box("folder")->setText(QString::fromStdString((temp_.path() / "contaplus").string()));
    // Emitting editingFinished by hand makes the window react as if the user had left the box.
    // ListForm's fill then lists the three company folders, so item 1 exists to be selected.
    contaplus.box("folder")->editingFinished();
    contaplus.list()->item(1)->setSelected(true);
    contaplus.port().SetStatusRow(StatusRow::kCompany, "01");
    contaplus.port().SetStatusRow(StatusRow::kFile, "SUBCTA");
    contaplus.port().SetStatusRow(StatusRow::kRecords, "1250");
    contaplus.port().Gauge(50, 200);
    Save(contaplus, QStringLiteral("converter-list"));
  }

  void PromptDialogs() {
    std::vector<PromptRow> rows;
    for (int year = 1998; year <= 2000; ++year) {
      rows.push_back({std::to_string(year), "Nº Empresa año " + std::to_string(year),
                      std::to_string(year).substr(2), 2});
    }
    PromptDialog few("Empresas destino Tabulon", rows);
    Save(few, QStringLiteral("prompt"));
    // Adding 2001 to 2040 makes 43 rows, enough to force the two-column layout.
    for (int year = 2001; year <= 2040; ++year) {
      rows.push_back({std::to_string(year), "Nº Empresa año " + std::to_string(year),
                      std::to_string(year).substr(2), 2});
    }
    PromptDialog many("Empresas destino Tabulon", rows);
    Save(many, QStringLiteral("prompt-two-columns"));
  }

  void MessageBox() {
    // ShowMessageBox blocks, so the box is photographed and rejected from inside the WhenModal
    // answer.
    testing::WhenModal([this](QWidget* box) {
      QVERIFY(box->grab().save(folder_ + QStringLiteral("/message.png")));
      QMetaObject::invokeMethod(box, "reject");
    });
    ShowMessageBox(nullptr,
                   "Ya existe la empresa 98 en el directorio de datos.\r¿Desea sobreescribirla?",
                   "Conversión TINFOR C91", Icon::kQuestion, Buttons::kYesNoCancel);
  }

  void NoticeAndUninstaller() {
    NoticeWindow notice;
    Save(notice, QStringLiteral("notice"));
    fixtures::ScriptedPort port;
    UninstallWindow uninstall(port, {});
    Save(uninstall, QStringLiteral("uninstall"));
  }
};

}  // namespace xfer::gui

QTEST_MAIN(xfer::gui::ScreenshotsTest)
#include "screenshots_test.moc"
