#include "gui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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
  const int left = std::max(0, (area.width() - window->width()) / 2);
  const int top = std::max(0, (area.height() - window->height()) / 2);
  window->move(area.left() + left, area.top() + top);
}

int AvailableScreenHeight(const QWidget* window) { return AvailableArea(window).height(); }

}  // namespace xfer::gui
