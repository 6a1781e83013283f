/*
 * Drives ConverterWindow under QtTest with forms built from sample descriptions. It checks the
 * boxes and buttons a form shows, and that the form's run goes on a thread of its own. While that
 * thread runs, its port calls (status, gauge, messages, prompts, choices) reach the window, and
 * the user's answers go back to the run. Each test function gets a fresh temporary folder, with a
 * settings file that names the data and program folders. Modal dialogs are answered by callbacks
 * registered with WhenModal before the click that opens them.
 */
#include "gui/converter_window.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <thread>

#include "fixtures/temp_folder.h"
#include "frame/settings.h"
#include "converters/registry.h"
#include "gui/browse_filter.h"
#include "gui/gauge_widget.h"
#include "gui/prompt_dialog.h"
#include "modal.h"
#include "sample_forms.h"
#include "store/stop_program.h"

namespace xfer::gui {

namespace {

// Clicks the button whose visible text matches, and fails the test when the box has none.
void ClickButton(QMessageBox* box, const QString& text) {
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == text) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  QFAIL(qPrintable("no button " + text));
}

}  // namespace

class ConverterWindowTest : public QObject {
  Q_OBJECT

 private:
  // Created in init and deleted in cleanup, so each test function gets an empty folder.
  fixtures::TempFolder* temp_ = nullptr;

 private slots:
  void init() {
    temp_ = new fixtures::TempFolder;
    // The settings file is named before the writes below, so they land in the temporary folder.
    qputenv("XFER_SETTINGS", (temp_->path() / "settings.ini").string().c_str());
    // Datos_dir becomes the run's data folder and the text of the Tabulon box. Directory becomes
    // the program folder.
    WriteSetting("Datos_dir", (temp_->path() / "Datos").string());
    WriteSetting("Directory", (temp_->path() / "Tabulon").string());
  }
  void cleanup() {
    qunsetenv("XFER_SETTINGS");
    delete temp_;
  }

  void LoadShowsTheDescriptionAndTheSettings() {
    ConverterWindow window(testing::FileBrowsingForm());
    QCOMPARE(window.windowTitle(), QStringLiteral("Conversión TINFOR C91"));
    QCOMPARE(window.box("folder")->text(), QStringLiteral("C:\\TINFORC\\DATOS\\"));
    QCOMPARE(window.box("company")->text(), QStringLiteral("010"));
    // The company box takes at most three characters. The company field has no browse button, so
    // browse_button returns nullptr.
    QCOMPARE(window.box("company")->maxLength(), 3);
    QCOMPARE(window.box(kTabulonBox)->text(),
             QString::fromStdString((temp_->path() / "Datos").string()));
    QCOMPARE(window.browse_button("folder")->text(), QStringLiteral("Examinar"));
    QCOMPARE(window.browse_button("company"), nullptr);
    QCOMPARE(window.start_button()->text(), QStringLiteral("Comenzar Conversión"));
    QCOMPARE(window.exit_button()->text(), QStringLiteral("Salir"));
    QVERIFY(window.start_button()->isDefault());
  }

  // The run works on its own thread; what it shows reaches the window in order, and the window
  // answers with the user's clicks while it keeps drawing.
  void TheRunTalksToTheWindowFromItsOwnThread() {
    std::thread::id run_thread;
    Answer answer = Answer::kCancel;
    bool accepted = false;
    std::vector<PromptRow> rows = {{"1998", "Nº Empresa año 1998", "98", 2}};
    StoreContext* seen_context = nullptr;
    std::string data_folder;
    std::string program_folder;
    std::string company;
    auto run = [&](StoreContext& context, const FormValues& values) {
      run_thread = std::this_thread::get_id();
      seen_context = &context;
      data_folder = context.data_folder.string();
      program_folder = context.program_folder.string();
      context.port.SetBusy(true);
      context.port.SetStatus("Analizando Diario (80 Regs.)");
      context.port.Gauge(-1, std::nullopt);
      // After an unknown total, 150 of 200 shows as 75 percent in the window's gauge.
      for (int i = 1; i <= 150; ++i) context.port.Gauge(i, 200);
      // Blocks the run's thread until the user answers the box shown on the window.
      answer = context.port.ShowMessage("¿Seguir?", "", Icon::kQuestion, Buttons::kYesNo);
      accepted = context.port.Prompt("Empresas destino Tabulon", rows);
      company = values.Text("company");
      return RunOutcome{};
    };
    ConverterWindow window(testing::FileBrowsingForm(run));
    QSignalSpy ended(&window, &ConverterWindow::RunEnded);
    window.show();

    bool checked_while_running = false;
    // The callback answers the next modal dialog. Its checks run while the run is blocked in
    // ShowMessage.
    testing::WhenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box != nullptr);
      QCOMPARE(box->text(), QStringLiteral("¿Seguir?"));
      QCOMPARE(box->windowTitle(), QStringLiteral("Conversión TINFOR C91"));
      QVERIFY(window.running());
      QVERIFY(!window.start_button()->isEnabled());
      QCOMPARE(window.status_line()->text(), QStringLiteral("Analizando Diario (80 Regs.)"));
      QCOMPARE(window.gauge()->model().percent().value_or(-1), 75);
      QVERIFY(!window.close());  // not while the run goes on
      checked_while_running = true;
      // Registered before Sí is clicked, so the prompt that the run opens next is answered as
      // well.
      testing::WhenModal([](QWidget* next) {
        auto* prompt = qobject_cast<PromptDialog*>(next);
        QVERIFY(prompt != nullptr);
        prompt->value_box(0)->setText(QStringLiteral("08"));
        QTest::mouseClick(prompt->accept_button(), Qt::LeftButton);
      });
      ClickButton(box, QStringLiteral("Sí"));
    });
    QTest::mouseClick(window.start_button(), Qt::LeftButton);
    // RunEnded arrives once the run's thread has returned; the test waits up to 5 seconds.
    QVERIFY(ended.wait(5000));

    QVERIFY(checked_while_running);
    QVERIFY(run_thread != std::this_thread::get_id());
    QCOMPARE(answer, Answer::kYes);
    QVERIFY(accepted);
    // The value typed into the prompt's box is written back into the run's row.
    QCOMPARE(rows[0].value, std::string("08"));
    QCOMPARE(company, std::string("010"));
    QCOMPARE(data_folder, (temp_->path() / "Datos").string());
    QCOMPARE(program_folder, (temp_->path() / "Tabulon").string());
    QVERIFY(seen_context != nullptr);
    // Ready again: normal pointer, empty status, gauge reset.
    QVERIFY(!window.running());
    QVERIFY(window.isVisible());
    QVERIFY(window.start_button()->isEnabled());
    QVERIFY(window.status_line()->text().isEmpty());
    QVERIFY(!window.gauge()->model().percent());
    QCOMPARE(window.gauge()->TextColour(), QColor(0, 0, 0));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  // Each row runs the test below once: with a StopProgram and with any other exception.
  void AStoppedRunShowsItsMessageAndEndsTheProgram_data() {
    QTest::addColumn<bool>("stop_program");
    QTest::newRow("StopProgram") << true;
    QTest::newRow("any other error") << false;
  }
  void AStoppedRunShowsItsMessageAndEndsTheProgram() {
    QFETCH(bool, stop_program);
    // Either way, the exception's text is shown and the window ends with status 1.
    auto run = [stop_program](StoreContext&, const FormValues&) -> RunOutcome {
      if (stop_program) throw StopProgram("Empresa No existe", Icon::kNone);
      throw std::runtime_error("Empresa No existe");
    };
    ConverterWindow window(testing::FileBrowsingForm(run));
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();
    QString shown;
    testing::WhenModal([&shown](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      shown = box->text();
      ClickButton(box, QStringLiteral("Aceptar"));
    });
    window.Start();
    // The window ends through QDialog's finished signal after the message is acknowledged.
    QVERIFY(finished.wait(5000));
    QCOMPARE(shown, QStringLiteral("Empresa No existe"));
    QCOMPARE(window.exit_status(), 1);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void ARunMayEndTheProgram() {
    ConverterWindow window(
        testing::ListForm(
        [](StoreContext&, const FormValues&) { return RunOutcome{.converted = true}; }));
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();
    window.Start();
    QVERIFY(finished.wait(5000));
    QCOMPARE(window.exit_status(), 0);
  }

  void SalirEndsTheProgram() {
    ConverterWindow window(testing::FileBrowsingForm());
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();
    QTest::mouseClick(window.exit_button(), Qt::LeftButton);
    // Salir ends the window at once, so no wait is needed before counting.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(window.exit_status(), 0);
  }

  void BrowsingPutsTheChosenFileIntoTheBoxes() {
    const std::filesystem::path journal = temp_->Write("tinfor/datos/010asie", "");
    temp_->Write("tinfor/datos/010pcta", "");
    ConverterWindow window(testing::FileBrowsingForm());
    window.show();
    QStringList filters;
    testing::WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Buscar Directorio Datos Tinfor C91"));
      filters = dialog->nameFilters();
      testing::ChooseFile(dialog, QString::fromStdString(journal.string()));
    });
    // The dialog uses the form's title and a filter built from its pattern. Choosing the journal
    // file puts its folder, with a trailing "/", into the folder box.
    QTest::mouseClick(window.browse_button("folder"), Qt::LeftButton);
    QCOMPARE(filters, QStringList{QStringLiteral("Fichas de datos de TINFOR (???ASIE)")});
    QCOMPARE(window.box("folder")->text(),
             QString::fromStdString(journal.parent_path().string() + "/"));
    QCOMPARE(window.box("company")->text(), QStringLiteral("010"));

    // Cancel leaves the boxes as they are.
    window.box("company")->setText(QStringLiteral("020"));
    // Rejecting the dialog cancels the browse.
    testing::WhenModal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject"); });
    QTest::mouseClick(window.browse_button("folder"), Qt::LeftButton);
    QCOMPARE(window.box("company")->text(), QStringLiteral("020"));
  }

  void TheListFollowsTheFolderAndAnswersTheRunsChoice() {
    // The company folders are written out of order, but the list shows them sorted.
    temp_->Write("contaplus/02 Beta", "");
    temp_->Write("contaplus/01 Alfa", "");
    temp_->Write("contaplus/03 Gamma", "");
    std::vector<int> chosen;
    bool version7 = true;
    auto run = [&](StoreContext& context, const FormValues&) {
      chosen =
          context.port.Choose("Empresas  disponibles", {"02 Beta", "01 Alfa", "03 Gamma"}, true);
      version7 = context.port.Option("Version 7 y posterior", true);
      return RunOutcome{};
    };
    ConverterWindow window(testing::ListForm(run));
    QCOMPARE(window.list()->count(), 1);
    // With no folder chosen yet, the list holds a single placeholder line.
    QCOMPARE(window.list()->item(0)->text(), QStringLiteral("NO HAY EMPRESAS"));

    const QString folder = QString::fromStdString((temp_->path() / "contaplus").string());
    testing::WhenModal([&folder](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Directorio ContaPlus"));
      dialog->setDirectory(folder);
      QMetaObject::invokeMethod(dialog, "accept");
    });
    window.show();
    QTest::mouseClick(window.browse_button("folder"), Qt::LeftButton);
    QCOMPARE(window.box("folder")->text(), folder);
    QCOMPARE(window.list()->count(), 3);
    QCOMPARE(window.list()->item(0)->text(), QStringLiteral("01 Alfa"));

    window.list()->item(2)->setSelected(true);  // 03 Gamma
    window.list()->item(0)->setSelected(true);  // 01 Alfa
    QSignalSpy ended(&window, &ConverterWindow::RunEnded);
    window.Start();
    QVERIFY(ended.wait(5000));
    // 01 Alfa is item 1 and 03 Gamma item 2 of the run's own list, whatever order they were
    // selected in.
    QCOMPARE(chosen, (std::vector<int>{1, 2}));  // in list order, as the run's items number them
    QVERIFY(!version7);                          // the hidden tick box, not the run's guess
  }

  void OptionButtonsProposeFoldersAndTheSideTaskRunsOnTheSameForm() {
    std::string task_variant;
    bool conversion_ran = false;
    // A copy of the registered xfer21 form, with both runs replaced so that neither converts
    // anything.
    Converter form = *FindConverter("xfer21");
    form.run = [&](StoreContext&, const FormValues&) {
      conversion_ran = true;
      return RunOutcome{};
    };
    form.side_task->run = [&](StoreContext&, const FormValues& values) {
      task_variant = values.Text("variant");
      return RunOutcome{};
    };
    ConverterWindow window(form);
    QVERIFY(window.option_button("variant", 0)->isChecked());
    // Choosing the third option fills the program and source boxes with that option's folders.
    QTest::mouseClick(window.option_button("variant", 2), Qt::LeftButton);  // Velmar
    QCOMPARE(window.box("program")->text(), QStringLiteral("C:\\CONTA\\"));
    QCOMPARE(window.box("source")->text(), QStringLiteral("C:\\CONTA"));

    QSignalSpy ended(&window, &ConverterWindow::RunEnded);
    // The side task's button runs only the side task, with the same form values.
    QTest::mouseClick(window.side_task_button(), Qt::LeftButton);
    QVERIFY(ended.wait(5000));
    QCOMPARE(task_variant, std::string("velmar"));
    QVERIFY(!conversion_ran);
  }

  void StatusRowsAreAddressedByRole() {
    ConverterWindow window(testing::ListForm());
    window.port().SetStatusRow(StatusRow::kFile, "SUBCTA");
    window.port().SetStatusRow(StatusRow::kRecords, "120");
    window.port().SetStatus("Fichero: de texto");  // a status text is never taken for a row
    QCOMPARE(window.StatusValue(StatusRow::kFile), QStringLiteral("SUBCTA"));
    QCOMPARE(window.StatusValue(StatusRow::kRecords), QStringLiteral("120"));
    QCOMPARE(window.status_line()->text(), QStringLiteral("Fichero: de texto"));
    // Clearing one row leaves the other rows as they were.
    window.port().SetStatusRow(StatusRow::kFile, "");
    QVERIFY(window.StatusValue(StatusRow::kFile).isEmpty());
    QCOMPARE(window.StatusValue(StatusRow::kRecords), QStringLiteral("120"));
    // An empty status also clears every status row.
    window.port().SetStatus("");
    QVERIFY(window.StatusValue(StatusRow::kRecords).isEmpty());
    QVERIFY(window.status_line()->text().isEmpty());

    // A window without status rows shows a row's caption and value on its status line.
    ConverterWindow plain(testing::FileBrowsingForm());
    plain.port().SetStatusRow(StatusRow::kCompany, "03");
    QCOMPARE(plain.status_line()->text(), QStringLiteral("Empresa: 03"));
  }

  void FiltersBecomeQtNameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // Each description|patterns pair becomes one Qt filter. A trailing "." is dropped from a
    // pattern, "*.*" becomes "*", and ';' between patterns becomes a blank. An empty text gives no
    // filters.
    QTest::newRow("no extension") << "Fichas de datos de TINFOR (???ASIE.)|???ASIE."
                                  << QStringList{
                                         QStringLiteral("Fichas de datos de TINFOR (???ASIE)")};
    QTest::newRow("two pairs") << "Tablas dBase|*.dbf|Todos los archivos (*.*)|*.*"
                               << QStringList{QStringLiteral("Tablas dBase (*.dbf)"),
                                              QStringLiteral("Todos los archivos (*)")};
    QTest::newRow("several patterns")
        << "Datos (*.dat;*.txt)|*.dat;*.txt" << QStringList{QStringLiteral("Datos (*.dat *.txt)")};
    QTest::newRow("empty") << "" << QStringList{};
  }
  void FiltersBecomeQtNameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(QtNameFilters(filter.toStdString()), expected);
  }
};

}  // namespace xfer::gui

// Creates the QApplication and runs every private slot above, with init and cleanup around each.
QTEST_MAIN(xfer::gui::ConverterWindowTest)
#include "converter_window_test.moc"
