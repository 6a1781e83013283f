// Where a window goes to stand in the middle of the screen.
#pragma once

namespace xfer {

struct FormPlacement {
  int left = 0;
  int top = 0;
  bool operator==(const FormPlacement&) const = default;
};

// left = (screen width - window width) / 2 and top = (screen height - window height) / 2 in whole
// units (halves dropped); a window larger than the screen is placed at 0.
FormPlacement CenterForm(int screen_width, int screen_height, int window_width, int window_height);

}  // namespace xfer
