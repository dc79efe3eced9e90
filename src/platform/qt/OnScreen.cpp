/*
 * Shifts a top-level window by clamping its frame's corner to the screen's available area.
 */
#include "platform/qt/OnScreen.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

void KeepOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen || !window.isWindow()) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  QPoint corner = frame.topLeft();
  // right() is the last column inside, hence the + 1; the outer max favours the left edge.
  corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - frame.width())));
  corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - frame.height())));
  if (corner != frame.topLeft()) window.move(corner);
}
