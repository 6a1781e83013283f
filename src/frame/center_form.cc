/*
 * Centres a window by halving the spare width and height, clamped at 0.
 */
#include "frame/center_form.h"

#include <algorithm>

namespace xfer {

FormPlacement CenterForm(int screen_width, int screen_height, int window_width, int window_height) {
  return {std::max(0, (screen_width - window_width) / 2),
          std::max(0, (screen_height - window_height) / 2)};
}

}  // namespace xfer
