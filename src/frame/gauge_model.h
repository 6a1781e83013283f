// The progress gauge as a model: what the window and the terminal both draw.
//
// A gauge call (value, maximum), as UserPort::Gauge takes it: -1 resets (empty, black text), 0
// clears, a value of a maximum shows p = round(100 / (maximum / value)) percent, at most 100.
// Once a value above 48 % has been shown, the text stays yellow until the next reset.
#pragma once

#include <cstdint>
#include <optional>

namespace xfer {

class GaugeModel {
 public:
  enum class TextColour { kBlack, kYellow };

  // Applies one gauge call. Returns true when what is drawn changed.
  bool Apply(std::int64_t value, std::optional<std::int64_t> maximum);

  // Percentage drawn, or empty when the gauge is cleared.
  std::optional<int> percent() const { return percent_; }
  TextColour text_colour() const { return colour_; }

 private:
  std::optional<int> percent_;
  TextColour colour_ = TextColour::kBlack;
};

}  // namespace xfer
