/*
 * Paints the converter's progress gauge from a GaugeModel. Apply passes one gauge call to the
 * model and repaints only when the model reports a change, while Show replaces the whole state and
 * always repaints.
 */
#include "gui/gauge_widget.h"

#include <QPainter>

namespace xfer::gui {

GaugeWidget::GaugeWidget(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GaugeWidget::Apply(std::int64_t value, std::optional<std::int64_t> maximum) {
  if (model_.Apply(value, maximum)) update();
}

void GaugeWidget::Show(const GaugeModel& state) {
  model_ = state;
  update();
}

QColor GaugeWidget::TextColour() const {
  return model_.text_colour() == GaugeModel::TextColour::kYellow ? QColor(255, 255, 0)
                                                                 : QColor(0, 0, 0);
}

QSize GaugeWidget::sizeHint() const {
  const int text_height = fontMetrics().height();
  // The height fits one line of text with 4 pixels above and below it, plus the frame on both
  // sides.
  return {200, text_height + 8 + 2 * frameWidth()};
}

void GaugeWidget::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  const std::optional<int> percent = model_.percent();
  if (!percent) return;
  QPainter painter(this);
  const QRect box = contentsRect();
  // The bar width uses integer arithmetic: at 37 % of a 200-pixel box it fills 74 pixels.
  painter.fillRect(QRect(box.left(), box.top(), box.width() * *percent / 100, box.height()),
                   BarColour());
  painter.setPen(TextColour());
  painter.drawText(box, Qt::AlignCenter, QString::number(*percent) + QLatin1Char('%'));
}

}  // namespace xfer::gui
