// The progress gauge of a converter window.
//
// Draws what GaugeModel holds: an empty box when cleared; otherwise a dark blue bar over p % of
// the box's width and the text "p%" centred, black until a value above 48 % has been shown and
// yellow from then until the next reset.
#pragma once

#include <QColor>
#include <QFrame>
#include <cstdint>
#include <optional>

#include "frame/gauge_model.h"

namespace xfer::gui {

class GaugeWidget : public QFrame {
  Q_OBJECT

 public:
  explicit GaugeWidget(QWidget* parent = nullptr);

  // Applies one gauge call, as GaugeModel::Apply: -1 resets, 0 clears, value of maximum draws.
  void Apply(std::int64_t value, std::optional<std::int64_t> maximum = std::nullopt);

  // Shows a gauge state computed elsewhere (by a run on another thread).
  void Show(const GaugeModel& state);

  const GaugeModel& model() const { return model_; }
  QColor TextColour() const;
  static QColor BarColour() { return {0, 0, 128}; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GaugeModel model_;
};

}  // namespace xfer::gui
