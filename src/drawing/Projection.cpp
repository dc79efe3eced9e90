/*
 * Turns view angles into cosines and sines, projects model vectors onto the drawing plane with
 * them, and fits or inverts the mapping between that plane and a device rectangle.
 */
#include "drawing/Projection.h"

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {
void CosSin(double a, double& c, double& s) {
  if (a == 0.0) {
    c = 1.0, s = 0.0;
  } else {
    c = std::cos(a), s = std::sin(a);
  }
}
}  // namespace

AngleTrig TrigOf(const ViewAngles& angles) {
  AngleTrig t;
  CosSin(angles.a1, t.c1, t.s1);
  CosSin(angles.a2, t.c2, t.s2);
  CosSin(angles.a3, t.c3, t.s3);
  return t;
}

// The cyclic renaming makes c the vertical axis, so one formula serves all three cases: turn a and
// b by a3, then tilt by a1.
void ProjectVector(const AngleTrig& t, int axisUp, double X, double Y, double Z, double& x, double& y) {
  double a, b, c;
  switch (axisUp) {
    case 1: a = Y, b = Z, c = X; break;
    case 2: a = Z, b = X, c = Y; break;
    case 3: a = X, b = Y, c = Z; break;
    default:
      x = X * (t.s1 * t.s2 * t.s3 + t.c2 * t.c3) + Z * (t.c2 * t.s1 * t.s3 - t.c3 * t.s2) + Y * t.s3 * t.c1;
      y = X * t.s2 * t.c1 - Y * t.s1 + Z * t.c2 * t.c1;
      return;
  }
  x = a * t.c3 - b * t.s3;
  y = (a * t.s3 + b * t.c3) * t.c1 - c * t.s1;
}

// Inverse of ToScreen, apart from its truncation and clamping; scale must not be 0.
void Viewport::ToModel(int px, int py, double& x, double& y) const {
  x = (px - MidX()) / scale + centerX;
  y = centerY - Flip() * (py - MidY()) / scale;
}

void FitExtent(Viewport& view, double minX, double minY, double maxX, double maxY) {
  view.centerX = (minX + maxX) * 0.5;
  view.centerY = (minY + maxY) * 0.5;
  const double w = maxX - minX, h = maxY - minY;
  const double W = std::abs(view.rect.right - view.rect.left), H = std::abs(view.rect.bottom - view.rect.top);
  const bool noWidth = std::abs(w) < 1e-10, noHeight = std::abs(h) < 1e-10;
  if (noWidth && noHeight) {
    view.scale = 1.0;
    return;
  }
  // A flat extent is fitted by its other side; otherwise the tighter side wins: 10 by 5 in 200 by
  // 200 gives min(18, 36) = 18.
  if (noWidth)
    view.scale = H / h * 0.9;
  else if (noHeight)
    view.scale = W / w * 0.9;
  else
    view.scale = std::min(W / w * 0.9, H / h * 0.9);
  // The negated test also catches NaN, which a plain "less than" would let through.
  if (!(view.scale >= 1e-10)) view.scale = 1e-10;
}

}  // namespace drawing
