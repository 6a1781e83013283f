/*
 * Drives the uninstaller both through its dialog and through UninstallSuite directly, against a
 * throwaway program folder built inside a temp folder that also holds its own settings file. The
 * Installation fixture points the settings environment variable at that folder and lays out suite
 * programs beside look-alike files. It also offers the checks the tests share. Each test acts,
 * then asserts on what is left on disk and on the messages the scripted port recorded. Folder
 * installs are driven by their list file, and packaged installs are recognised from a
 * package-manager list and left alone.
 */
#include "frame/uninstall.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <filesystem>

#include "fixtures/scripted_port.h"
#include "fixtures/temp_folder.h"
#include "frame/settings.h"
#include "gui/uninstall_window.h"

namespace xfer::gui {

namespace fs = std::filesystem;

class UninstallTest : public QObject {
  Q_OBJECT

 private:
  // A Tabulon program folder holding the suite beside files that are not the suite's, the
  // uninstaller's own program elsewhere, and settings of their own.
  struct Installation {
    // The temp folder is declared first because the members below build their paths from it, and
    // members are initialised in declaration order.
    fixtures::TempFolder temp;
    fs::path program_folder = temp.path() / "Tabulon";
    fs::path own_program = temp.Write("setup/Desinstalador", "program");
    // These names cover both ends of the 01..26 range and mixed case; every one of them is
    // expected to be deleted.
    std::vector<std::string> suite = {"xfer01", "XFER02", "xfer26"};
    // Each name sits just outside the suite's pattern: outside the range, one digit, no digits, an
    // extension, or the folder's own name. All of them must survive an uninstall.
    std::vector<std::string> others = {"xfer-notes.txt", "xfer",       "xfer27",  "xfer00",
                                       "xfer1",          "xfer01.exe", "Tabulon", "planc.QXa"};

    explicit Installation(bool with_directory = true) {
      // Sends the settings to a file inside the temp folder so the tests never touch the user's
      // settings; the destructor removes the variable again.
      qputenv("XFER_SETTINGS", (temp.path() / "settings.ini").string().c_str());
      for (const auto& name : suite) temp.Write("Tabulon/" + name, "program");
      for (const auto& name : others) temp.Write("Tabulon/" + name, "keep");
      // A folder with a suite-looking name; the tests expect it kept, since only files named so
      // are removed.
      fs::create_directory(program_folder / "xfer03");
      // Without this setting the uninstaller has no folder to work on, which is what the
      // missing-directory test relies on.
      if (with_directory) WriteSetting("Directory", program_folder.string() + "/");
      // The display name is what EntryKept reads back, so its disappearance shows the uninstall
      // entry was removed.
      WriteSetting("DisplayName", "Zovozuzadod", std::string(kUninstallSection));
    }
    ~Installation() { qunsetenv("XFER_SETTINGS"); }

    bool Exists(const std::string& name) const { return fs::exists(program_folder / name); }
    bool EntryKept() const { return !ReadSetting("DisplayName", kUninstallSection).empty(); }
    // True only if every suite program, the uninstaller's own program and the entry are all still
    // present; the files in others are not checked here.
    bool NothingDeleted() const {
      for (const auto& name : suite) {
        if (!Exists(name)) return false;
      }
      return fs::exists(own_program) && EntryKept();
    }
  };

 private slots:
  // Each row gives a name, the suffix passed in, and whether the name counts as a suite program.
  // To count, the name needs two digits from 01 to 26 after the prefix, letters in any case, and
  // the given suffix exactly, compared without regard to case.
  void OnlyTheSuitesProgramsAreNamedSo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("suite");
    QTest::newRow("first") << "xfer01"
                           << "" << true;
    QTest::newRow("last") << "xfer26"
                          << "" << true;
    QTest::newRow("any case") << "XFer14"
                              << "" << true;
    QTest::newRow("windows suffix") << "XFER05.EXE"
                                    << ".exe" << true;
    QTest::newRow("suffix missing") << "xfer05"
                                    << ".exe" << false;
    QTest::newRow("other suffix") << "xfer05.exe"
                                  << "" << false;
    QTest::newRow("before the range") << "xfer00"
                                      << "" << false;
    QTest::newRow("after the range") << "xfer27"
                                     << "" << false;
    QTest::newRow("notes") << "xfer-notes.txt"
                           << "" << false;
    QTest::newRow("command line") << "xfer"
                                  << "" << false;
    QTest::newRow("one digit") << "xfer1"
                               << "" << false;
  }
  void OnlyTheSuitesProgramsAreNamedSo() {
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(bool, suite);
    QCOMPARE(IsSuiteProgram(name.toStdString(), suffix.toStdString()), suite);
  }

  // Clicking No must close the dialog once with status 0 and leave the files, the entry and the
  // port untouched.
  void NoChangesNothing() {
    Installation installation;
    fixtures::ScriptedPort port;
    UninstallWindow window(port, installation.own_program);
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();
    QTest::mouseClick(window.no_button(), Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.exit_status(), 0);
    QVERIFY(installation.NothingDeleted());
    QVERIFY(port.messages.empty());
  }

  // Yes must delete exactly the suite names and keep every look-alike and the xfer03 folder. It
  // also removes the uninstaller's own program and the entry, and reports nothing when all
  // deletions succeed.
  void YesRemovesTheSuiteAndNothingElse() {
    Installation installation;
    fixtures::ScriptedPort port;
    UninstallWindow window(port, installation.own_program);
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();
    QTest::mouseClick(window.yes_button(), Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(window.exit_status(), 0);
    for (const auto& name : installation.suite) QVERIFY2(!installation.Exists(name), name.c_str());
    for (const auto& name : installation.others) QVERIFY2(installation.Exists(name), name.c_str());
    QVERIFY(installation.Exists("xfer03"));
    QVERIFY(!fs::exists(installation.own_program));
    QVERIFY(!installation.EntryKept());
    QVERIFY(port.messages.empty());
  }

  // Without the Directory setting the click still closes the dialog, but the only outcome is one
  // critical message; no file is touched.
  void AMissingDirectoryStopsBeforeAnythingIsDeleted() {
    Installation installation(/*with_directory=*/false);
    fixtures::ScriptedPort port;
    UninstallWindow window(port, installation.own_program);
    window.show();
    QTest::mouseClick(window.yes_button(), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(installation.NothingDeleted());
    QCOMPARE(port.messages.size(), std::size_t{1});
    QCOMPARE(port.messages[0].icon, Icon::kCritical);
    QVERIFY(
        port.Shown("Imposible Desinstalar Zovozuzadod Tabulon... o no existen o están dañados"));
  }

  // The suite deletions are still carried out and the call returns true; the failure is collected
  // and reported as a single warning at the end.
  void FailuresAreReportedOnceAfterEverythingWasTried() {
    Installation installation;
    fixtures::ScriptedPort port;
    // A file that cannot be removed: the "own program" is a folder with something in it.
    const fs::path stubborn = installation.temp.Write("busy/inside", "x").parent_path();
    QVERIFY(UninstallSuite(port, stubborn));
    for (const auto& name : installation.suite) QVERIFY(!installation.Exists(name));
    QCOMPARE(port.messages.size(), std::size_t{1});
    QCOMPARE(port.messages[0].icon, Icon::kWarning);
    QVERIFY(port.Shown("Se Produjeron errores al borrar Tabulon Nivo"));
  }

  // A folder install: PREFIX/bin holding the uninstaller, the files its list names, and files of
  // others beside them; no "Directory" setting.
  void AFolderInstallIsRemovedAsItsListSaysAndNothingElse() {
    fixtures::TempFolder temp;
    // Like the fixture, but with no Directory setting, so the uninstall has to work from the list
    // file under the prefix.
    qputenv("XFER_SETTINGS", (temp.path() / "settings.ini").string().c_str());
    const fs::path prefix = temp.path() / "suite";
    const std::vector<std::string> installed = {"bin/xfer",
                                                "bin/xfer04",
                                                "bin/Desinstalador",
                                                "share/xfer/tabulon/PLANC.QXa",
                                                "share/applications/xfer-tabulon-xfer04.desktop",
                                                "share/doc/xfer-tabulon/README.md"};
    std::string list;
    for (const auto& name : installed) {
      temp.Write("suite/" + name, "x");
      list += name + "\n";
    }
    // Three entries the uninstall must neither act on nor complain about: one escaping the prefix
    // upward, one absolute path, and one never installed. The test expects no message at all.
    list += "../outside.txt\n/etc/passwd\nshare/never-installed.txt\n";
    temp.Write("suite/" + std::string(kManifest), list);
    temp.Write("outside.txt", "keep");
    // Unlisted files beside listed ones; their folders must survive even after the listed files in
    // them are gone.
    temp.Write("suite/share/applications/other.desktop", "keep");
    temp.Write("suite/bin/other-program", "keep");

    fixtures::ScriptedPort port;
    // The dpkg folder passed here is never written, so the install is not taken as packaged.
    QVERIFY(UninstallSuite(port, prefix / "bin/Desinstalador", "", temp.path() / "dpkg"));
    QVERIFY(port.messages.empty());
    for (const auto& name : installed) QVERIFY2(!fs::exists(prefix / name), name.c_str());
    QVERIFY(!fs::exists(prefix / kManifest));
    // share/xfer and share/doc held only listed files, so once emptied they are expected gone;
    // share/applications keeps other.desktop and stays.
    QVERIFY(!fs::exists(prefix / "share/xfer"));  // left empty: removed
    QVERIFY(!fs::exists(prefix / "share/doc"));
    QVERIFY(fs::exists(temp.path() / "outside.txt"));
    QVERIFY(fs::exists(prefix / "share/applications/other.desktop"));
    QVERIFY(fs::exists(prefix / "bin/other-program"));
    // Unset by hand because this test uses its own temp folder instead of Installation, whose
    // destructor would do it.
    qunsetenv("XFER_SETTINGS");
  }

  // A packaged install belongs to the package manager: nothing deleted, the user told how.
  void APackagedInstallIsLeftToThePackageManager() {
    Installation installation;
    // A list file named after the package, with a line holding the uninstaller's own path, marks
    // the install as the package's. The "/." line and the /usr/bin line are ordinary entries of a
    // dpkg list.
    installation.temp.Write("dpkg/" + std::string(kPackageName) + ".list",
                            "/.\n/usr/bin/xfer04\n" + installation.own_program.string() + "\n");
    fixtures::ScriptedPort port;
    // False means the uninstall did not go ahead; the single information message names the apt
    // command instead.
    QVERIFY(!UninstallSuite(port, installation.own_program, "", installation.temp.path() / "dpkg"));
    QVERIFY(installation.NothingDeleted());
    QCOMPARE(port.messages.size(), std::size_t{1});
    QCOMPARE(port.messages[0].icon, Icon::kInformation);
    QVERIFY(port.messages[0].text.find("apt remove xfer-tabulon") != std::string::npos);
  }

  void NothingLeftToDeleteShowsNoWarning() {
    Installation installation;
    fixtures::ScriptedPort port;
    // The first call removes everything. The second finds nothing to delete and must still return
    // true without warning about the missing files.
    QVERIFY(UninstallSuite(port, installation.own_program));
    QVERIFY(UninstallSuite(port, installation.own_program));
    QVERIFY(port.messages.empty());
  }
};

}  // namespace xfer::gui

// QTEST_MAIN supplies main with an application object. The moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(xfer::gui::UninstallTest)
#include "uninstall_test.moc"
