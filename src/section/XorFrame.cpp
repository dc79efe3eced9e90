/*
 * Sorts the two corners, so a drag may run in any direction, and inverts four bands by XOR with
 * white; save and restore keep that mode from later drawing.
 */
#include "section/XorFrame.h"

#include <QPainter>
#include <algorithm>

void DrawXorFrame(QPainter& painter, int x1, int y1, int x2, int y2, int width) {
  if ((x1 == x2 && y1 == y2) || width == 0) return;
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  // QRect includes both corner points, hence the -1: x from 10 to 20 with width 2 puts the right
  // band on columns 18 and 19.
  const QRect bands[4] = {QRect(QPoint(left, top), QPoint(right - 1, top + width - 1)),
                          QRect(QPoint(right - width, top), QPoint(right - 1, bottom - 1)),
                          QRect(QPoint(left, bottom - width), QPoint(right - 1, bottom - 1)),
                          QRect(QPoint(left, top), QPoint(left + width - 1, bottom - 1))};
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  for (const QRect& band : bands) painter.fillRect(band, Qt::white);
  painter.restore();
}
