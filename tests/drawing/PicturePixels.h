#pragma once
// Questions the picture tests ask of a grab: which colours stand where.
#include <QImage>
#include <QPoint>
#include <QRect>

struct PicturePixels {
  // Whether a pixel of exactly the colour lies within `radius` pixels of the point.
  static bool HasColorNear(const QImage& image, QPoint at, QRgb color, int radius = 1) {
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
      for (int x = at.x() - radius; x <= at.x() + radius; ++x)
        if (image.valid(x, y) && image.pixel(x, y) == color) return true;
    return false;
  }
  // How many pixels of the area have exactly the colour.
  static int CountColor(const QImage& image, QRect area, QRgb color) {
    int count = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == color;
    return count;
  }
};
