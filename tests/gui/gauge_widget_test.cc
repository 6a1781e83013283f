/*
 * Replays each data row's Apply calls on one GaugeWidget, then checks the model's percent, the
 * text colour and the drawn bar against that row. A percent of -1 means the model holds no
 * percent. The rows expect that state after a call with no maximum whose value is -1 or 0, and the
 * pixel check then expects no bar at all.
 */
#include "gui/gauge_widget.h"

#include <QImage>
#include <QtTest>

namespace xfer::gui {

// One ProgressGauge call.
struct GaugeCall {
  std::int64_t value;
  std::optional<std::int64_t> maximum;
};

}  // namespace xfer::gui

// Declared at global scope so that QTest::addColumn and QFETCH can carry a whole call sequence as
// a single column value.
Q_DECLARE_METATYPE(std::vector<xfer::gui::GaugeCall>)

namespace xfer::gui {

class GaugeWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void DrawsWhatProgressGaugeDraws_data() {
    QTest::addColumn<std::vector<GaugeCall>>("calls");
    QTest::addColumn<int>("percent");  // -1: empty box
    QTest::addColumn<bool>("yellow");
    using Calls = std::vector<GaugeCall>;
    QTest::newRow("50 of 200: a quarter, black") << Calls{{50, 200}} << 25 << false;
    QTest::newRow("150 of 200: three quarters, yellow") << Calls{{150, 200}} << 75 << true;
    QTest::newRow("300 of 200: capped") << Calls{{300, 200}} << 100 << true;
    // These two rows fix the colour edge: 49 % and above turns the text yellow, and 48 % leaves it
    // black.
    QTest::newRow("49 % turns yellow") << Calls{{49, 100}} << 49 << true;
    QTest::newRow("48 % stays black") << Calls{{48, 100}} << 48 << false;
    QTest::newRow("reset: empty and black") << Calls{{150, 200}, {-1, {}}} << -1 << false;
    QTest::newRow("clear: empty, colour kept") << Calls{{150, 200}, {0, {}}} << -1 << true;
    QTest::newRow("no maximum: nothing changes") << Calls{{50, 200}, {7, {}}} << 25 << false;
    QTest::newRow("yellow stays until reset") << Calls{{150, 200}, {50, 200}} << 25 << true;
    QTest::newRow("black again after reset")
        << Calls{{150, 200}, {-1, {}}, {50, 200}} << 25 << false;
  }
  void DrawsWhatProgressGaugeDraws() {
    QFETCH(std::vector<GaugeCall>, calls);
    QFETCH(int, percent);
    QFETCH(bool, yellow);
    GaugeWidget gauge;
    gauge.resize(200, 24);
    for (const GaugeCall& call : calls) gauge.Apply(call.value, call.maximum);
    QCOMPARE(gauge.model().percent().value_or(-1), percent);
    QCOMPARE(gauge.TextColour(), yellow ? QColor(255, 255, 0) : QColor(0, 0, 0));

    // The bar covers `percent` of the box, measured away from the centred text.
    const QImage image = gauge.grab().toImage();
    const QRect box = gauge.contentsRect();
    const int y = box.top() + 2;
    // Bar length in pixels. For a 200-pixel box at 25 %, 200 * 25 / 100 = 50, so the pixel at 48
    // must be bar colour and the one at 52 must not. The guards keep each sample inside the box.
    const int covered = percent < 0 ? 0 : box.width() * percent / 100;
    if (covered > 2) {
      QCOMPARE(QColor(image.pixel(box.left() + covered - 2, y)), GaugeWidget::BarColour());
    }
    if (covered < box.width() - 2) {
      QVERIFY(QColor(image.pixel(box.left() + covered + 2, y)) != GaugeWidget::BarColour());
    }
  }
};

}  // namespace xfer::gui

QTEST_MAIN(xfer::gui::GaugeWidgetTest)
#include "gauge_widget_test.moc"
