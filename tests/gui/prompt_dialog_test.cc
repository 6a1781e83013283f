/*
 * Drives PromptDialog the way a user would and checks what comes back in the rows. The modal tests
 * register an answer with testing::WhenModal before calling PromptDialog::Ask, because Ask blocks
 * until the dialog closes. Accepting, by button or Enter, writes the edited values back into the
 * rows and returns true; Cancelar or Esc returns false and leaves the rows as they came. The
 * remaining tests build a dialog directly to check input limits, captions, access keys and the
 * one- or two-column layout.
 */
#include "gui/prompt_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "gui/window_placement.h"
#include "modal.h"

namespace xfer::gui {

namespace {

// Makes `count` rows for successive years from 1990. Row 1, for example, is "1991" with caption
// "Nº Empresa año 1991", value "91" and a 2, which ValuesTakeAtMostTheirLength shows to be the
// value box's maximum length.
std::vector<PromptRow> YearRows(int count) {
  std::vector<PromptRow> rows;
  for (int i = 0; i < count; ++i) {
    const std::string year = std::to_string(1990 + i);
    rows.push_back({year, "Nº Empresa año " + year, year.substr(2), 2});
  }
  return rows;
}

}  // namespace

class PromptDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void AcceptReturnsTheEditedValues() {
    std::vector<PromptRow> rows = YearRows(2);
    // The answer runs once the dialog is shown: it sets only the second value and accepts, so
    // rows[0] must keep its "90".
    testing::WhenModal([](QWidget* modal) {
      auto* dialog = qobject_cast<PromptDialog*>(modal);
      QVERIFY(dialog != nullptr);
      dialog->value_box(1)->setText(QStringLiteral("07"));
      QTest::mouseClick(dialog->accept_button(), Qt::LeftButton);
    });
    QVERIFY(PromptDialog::Ask(nullptr, "Empresas destino Tabulon", rows));
    QCOMPARE(rows[0].value, std::string("90"));
    QCOMPARE(rows[1].value, std::string("07"));
  }

  void CancelAndEscLeaveTheValuesAsTheyCame_data() {
    QTest::addColumn<bool>("by_escape");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("Esc") << true;
  }
  void CancelAndEscLeaveTheValuesAsTheyCame() {
    QFETCH(bool, by_escape);
    std::vector<PromptRow> rows = YearRows(2);
    testing::WhenModal([by_escape](QWidget* modal) {
      auto* dialog = qobject_cast<PromptDialog*>(modal);
      dialog->value_box(0)->setText(QStringLiteral("55"));
      if (by_escape) {
        QTest::keyClick(dialog->value_box(0), Qt::Key_Escape);
      } else {
        QTest::mouseClick(dialog->cancel_button(), Qt::LeftButton);
      }
    });
    // The "55" typed before cancelling must not reach the rows.
    QVERIFY(!PromptDialog::Ask(nullptr, "t", rows));
    QCOMPARE(rows[0].value, std::string("90"));
  }

  void EnterInAValueAccepts() {
    std::vector<PromptRow> rows = YearRows(3);
    testing::WhenModal([](QWidget* modal) {
      auto* dialog = qobject_cast<PromptDialog*>(modal);
      QLineEdit* box = dialog->value_box(2);
      box->setFocus();
      box->clear();
      QTest::keyClicks(box, QStringLiteral("12"));
      QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(PromptDialog::Ask(nullptr, "t", rows));
    QCOMPARE(rows[2].value, std::string("12"));
  }

  void AnEmptiedValueComesBackEmpty() {
    std::vector<PromptRow> rows = YearRows(1);
    testing::WhenModal([](QWidget* modal) {
      auto* dialog = qobject_cast<PromptDialog*>(modal);
      dialog->value_box(0)->clear();
      QTest::mouseClick(dialog->accept_button(), Qt::LeftButton);
    });
    QVERIFY(PromptDialog::Ask(nullptr, "t", rows));
    QCOMPARE(rows[0].value, std::string());
  }

  void ValuesTakeAtMostTheirLength() {
    std::vector<PromptRow> rows = YearRows(1);
    // No Ask here: a dialog that is never shown is enough to type into a box and watch its maximum
    // length drop the third digit.
    PromptDialog dialog("t", rows);
    QLineEdit* box = dialog.value_box(0);
    box->clear();
    QTest::keyClicks(box, QStringLiteral("123"));
    QCOMPARE(box->text(), QStringLiteral("12"));
  }

  void NameBoxesAndDigitOnlyValuesComeBackEdited() {
    std::vector<PromptRow> rows = YearRows(2);
    // A row given a name gets a name box level with its value box, while rows[0], which has none,
    // gets no name box. Digits-only filtering turns "a4x5" into "45".
    rows[1].name = "Empresa '91";
    rows[1].digits_only = true;
    testing::WhenModal([](QWidget* modal) {
      auto* dialog = qobject_cast<PromptDialog*>(modal);
      QVERIFY(dialog->name_box(0) == nullptr);
      QCOMPARE(dialog->name_box(1)->y(), dialog->value_box(1)->y());
      QLineEdit* value = dialog->value_box(1);
      value->clear();
      QTest::keyClicks(value, QStringLiteral("a4x5"));
      QCOMPARE(value->text(), QStringLiteral("45"));
      dialog->name_box(1)->setText(QStringLiteral("Año nuevo"));
      QTest::mouseClick(dialog->accept_button(), Qt::LeftButton);
    });
    QVERIFY(PromptDialog::Ask(nullptr, "t", rows));
    QVERIFY(!rows[0].name.has_value());
    QCOMPARE(rows[1].value, std::string("45"));
    QCOMPARE(rows[1].name.value_or(""), std::string("Año nuevo"));
  }

  void CaptionsCarryTheAccessKeyAndADotLeader() {
    std::vector<PromptRow> rows = YearRows(2);
    rows[1].caption = "Año & ejercicio 1991";
    PromptDialog dialog("t", rows);
    const QString first = dialog.caption_label(0)->text();
    QVERIFY2(first.startsWith(QStringLiteral("&Nº Empresa año 1990 . .")), qPrintable(first));
    QVERIFY2(dialog.caption_label(1)->text().startsWith(QStringLiteral("&Año && ejercicio 1991 .")),
             qPrintable(dialog.caption_label(1)->text()));
    QCOMPARE(dialog.caption_label(0)->buddy(), dialog.value_box(0));
    // Every leader fits its label, so no dot is cut in half.
    for (int i = 0; i < 2; ++i) {
      QLabel* label = dialog.caption_label(i);
      // Drops the leading access-key '&' and turns "&&" back into '&', so the text measured is the
      // text actually drawn.
      const QString shown = label->text().remove(0, 1).replace(QStringLiteral("&&"), "&");
      QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->width());
    }
  }

  void TheAccessKeyMovesToItsValueSelectedWhole() {
    std::vector<PromptRow> rows = YearRows(2);
    rows[1].caption = "Otra empresa";
    PromptDialog dialog("t", rows);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Alt+O is the access key of the caption "Otra empresa"; it must focus that row's value box
    // with its whole value "91" selected.
    QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(dialog.value_box(1)->hasFocus());
    QTRY_COMPARE(dialog.value_box(1)->selectedText(), QStringLiteral("91"));
  }

  void FewRowsMakeOneColumn() {
    PromptDialog dialog("t", YearRows(3));
    QCOMPARE(dialog.columns(), 1);
    QCOMPARE(dialog.value_box(1)->x(), dialog.value_box(0)->x());
  }

  void RowsTallerThanTheScreenMakeTwoColumns() {
    const int count = 40;  // taller than the offscreen screen (800 pixels) in one column
    PromptDialog dialog("t", YearRows(count));
    dialog.adjustSize();
    QCOMPARE(dialog.columns(), 2);
    // With the 40 rows split evenly, row 20 heads the second column and row 19 ends the first.
    const int first_of_second = count / 2;
    QLineEdit* top_left = dialog.value_box(0);
    QLineEdit* top_right = dialog.value_box(first_of_second);
    QCOMPARE(top_right->y(), top_left->y());
    QVERIFY(top_right->x() > top_left->x() + top_left->width());
    QCOMPARE(dialog.value_box(first_of_second - 1)->x(), top_left->x());
    QVERIFY(dialog.height() <= AvailableScreenHeight(&dialog));
  }
};

}  // namespace xfer::gui

QTEST_MAIN(xfer::gui::PromptDialogTest)
#include "prompt_dialog_test.moc"
