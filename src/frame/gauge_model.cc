/*
 * Turns each gauge call into the percentage and colour to draw.
 */
#include "frame/gauge_model.h"

#include <cmath>

namespace xfer {

bool GaugeModel::Apply(std::int64_t value, std::optional<std::int64_t> maximum) {
  if (value == 0) {
    percent_.reset();
    return true;
  }
  if (value == -1) {
    percent_.reset();
    colour_ = TextColour::kBlack;
    return true;
  }
  if (!maximum || *maximum == 0) return false;
  const double ratio = static_cast<double>(*maximum) / static_cast<double>(value);
  // Value 30 of maximum 60: ratio 2, so p = 50, which turns the text yellow; a value past the
  // maximum is held to 100.
  int p = static_cast<int>(std::nearbyint(100.0 / ratio));
  if (p > 100) p = 100;
  if (p > 48) colour_ = TextColour::kYellow;
  percent_ = p;
  return true;
}

}  // namespace xfer
