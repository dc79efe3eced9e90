#include "platform/Bezier.h"

#include <algorithm>
#include <cmath>

namespace vorn {
namespace {

// Halves away from zero, as std::lround, without its call. The points lie
// between int points, so the clamp only keeps the cast defined.
int Round(double d) {
  d = std::clamp(d, -2147483647.0, 2147483647.0);
  return d >= 0 ? static_cast<int>(d + 0.5) : -static_cast<int>(0.5 - d);
}

}  // namespace

void FlattenBezier(const Point* points, int count, double tolerance, std::vector<Point>& polyline) {
  polyline.clear();
  if (count <= 0) return;
  polyline.push_back(points[0]);
  for (int s = 0; s + 3 < count; s += 3) {
    const Point* p = points + s;
    // The largest second difference bounds how far the chords stray from the curve.
    const double bend = std::max(std::hypot(p[0].x - 2.0 * p[1].x + p[2].x, p[0].y - 2.0 * p[1].y + p[2].y),
                                 std::hypot(p[1].x - 2.0 * p[2].x + p[3].x, p[1].y - 2.0 * p[2].y + p[3].y));
    const int steps = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * bend / tolerance))), 1, 256);
    for (int i = 1; i < steps; ++i) {
      const double t = static_cast<double>(i) / steps, u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      const Point q{Round(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x),
                    Round(a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y)};
      if (!(q == polyline.back())) polyline.push_back(q);
    }
    polyline.push_back(p[3]);
  }
}

}  // namespace vorn
