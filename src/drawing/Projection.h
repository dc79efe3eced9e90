#pragma once
// The projection of the structure drawing: view angles to a plane, and the
// mapping between projected model coordinates and device points.
#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"

namespace drawing {

constexpr double kPi = 3.14159265358979323846;

struct ViewAngles {
  double a1 = -kPi / 4;  // tilt
  double a2 = 0.0;       // only the free rule uses it
  double a3 = kPi / 4;   // turn about the vertical axis
};

// Cosines and sines of the three angles (an angle of exactly 0 gives 1 and 0).
struct AngleTrig {
  double c1 = 1, c2 = 1, c3 = 1, s1 = 0, s2 = 0, s3 = 0;
};
AngleTrig TrigOf(const ViewAngles& angles);

// Projects a model vector with the axis kept vertical (1 X, 2 Y, 3 Z; any other
// value takes the free rule). The projected y grows upwards.
void ProjectVector(const AngleTrig& t, int axisUp, double X, double Y, double Z, double& x, double& y);

// Projected model coordinates shown in a device rectangle.
struct Viewport {
  vorn::Rect rect;
  double scale = 1.0;  // device units per model unit
  double centerX = 0.0, centerY = 0.0;
  bool yUp = false;  // the page of a print, where device y grows upwards

  int Flip() const { return yUp ? -1 : 1; }
  int MidX() const { return (rect.left + rect.right) / 2; }
  int MidY() const { return (rect.top + rect.bottom) / 2; }
  // False for a non-finite point; far points are clamped to a range that
  // integer device coordinates hold.
  bool ToScreen(double x, double y, vorn::Point& p) const;
  void ToModel(int px, int py, double& x, double& y) const;
  bool Contains(vorn::Point p) const;
};

// Device offsets beyond this are clamped: deep zoom must not overflow.
constexpr double kDeviceLimit = 1.0e7;
// A real device offset as an integer, truncated and clamped; 0 for non-finite.
inline int DeviceOffset(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, -kDeviceLimit, kDeviceLimit));
}

inline bool Viewport::ToScreen(double x, double y, vorn::Point& p) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  p.x = DeviceOffset((x - centerX) * scale + MidX());
  p.y = DeviceOffset(MidY() - Flip() * (y - centerY) * scale);
  return true;
}

// Whether a glyph's bounds reach into the window (either rectangle may have y up).
inline bool Touches(const vorn::Rect& window, const vorn::Rect& glyph) {
  const int left = std::min(window.left, window.right), right = std::max(window.left, window.right);
  const int top = std::min(window.top, window.bottom), bottom = std::max(window.top, window.bottom);
  const int gTop = std::min(glyph.top, glyph.bottom), gBottom = std::max(glyph.top, glyph.bottom);
  return glyph.right >= left && glyph.left <= right && gBottom >= top && gTop <= bottom;
}

inline bool Viewport::Contains(vorn::Point p) const {
  const int left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
  const int top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

// Centres the extent and scales it to 90 % of the rectangle in the limiting direction.
void FitExtent(Viewport& view, double minX, double minY, double maxX, double maxY);

}  // namespace drawing
