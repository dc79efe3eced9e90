#include "platform/Canvas.h"

namespace vorn {
namespace {

// Calls draw once for each shape's run of points.
template <class Draw>
void EachShape(const std::vector<Point>& points, const std::vector<int>& counts, Draw draw) {
  size_t at = 0;
  for (int count : counts) {
    if (count < 0 || at + static_cast<size_t>(count) > points.size()) return;
    draw(std::vector<Point>(points.begin() + static_cast<std::ptrdiff_t>(at),
                            points.begin() + static_cast<std::ptrdiff_t>(at + count)));
    at += static_cast<size_t>(count);
  }
}

}  // namespace

void Canvas::Lines(const std::vector<Point>& ends) {
  for (size_t i = 0; i + 1 < ends.size(); i += 2) {
    MoveTo(ends[i]);
    LineTo(ends[i + 1]);
  }
}

void Canvas::Polylines(const std::vector<Point>& points, const std::vector<int>& counts) {
  EachShape(points, counts, [this](const std::vector<Point>& shape) { Polyline(shape); });
}

void Canvas::Polygons(const std::vector<Point>& points, const std::vector<int>& counts) {
  EachShape(points, counts, [this](const std::vector<Point>& shape) { Polygon(shape); });
}

void Canvas::PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) {
  EachShape(points, counts, [this](const std::vector<Point>& shape) { PolyBezier(shape); });
}

}  // namespace vorn
