/*
 * Finds a window's available screen area, falling back to the primary screen and then to a fixed
 * 800 by 600 area, for centring and height checks.
 */
#include "gui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "frame/center_form.h"

namespace xfer::gui {

namespace {

QRect AvailableArea(const QWidget* window) {
  const QScreen* screen = window->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? QRect(0, 0, 800, 600) : screen->availableGeometry();
}

}  // namespace

void CenterOnScreen(QWidget* window) {
  const QRect area = AvailableArea(window);
  const FormPlacement place =
      CenterForm(area.width(), area.height(), window->width(), window->height());
  // CenterForm's offsets are relative to the area, so the area's origin is added back for screens
  // not at (0, 0).
  window->move(area.left() + place.left, area.top() + place.top);
}

int AvailableScreenHeight(const QWidget* window) { return AvailableArea(window).height(); }

}  // namespace xfer::gui
