// Placing windows on the screen.
#pragma once

class QWidget;

namespace xfer::gui {

// Puts `window` in the middle of its screen's available area, placed there by CenterForm: an
// edge that would fall off the top or the left is put at the area's edge. Call after the window
// has its size.
void CenterOnScreen(QWidget* window);

// The height available to a window on the screen of `window` (the primary screen before it is
// shown).
int AvailableScreenHeight(const QWidget* window);

}  // namespace xfer::gui
