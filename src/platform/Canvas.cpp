/*
 * Batched calls are broken down here into the virtual single-shape calls, so each shape reaches
 * the derived canvas's own drawing, while stamps and parts are declined so that callers draw
 * directly.
 */
#include "platform/Canvas.h"

namespace vorn {

Point TextOrigin(Point p, int align, int width, int ascent, int descent) {
  if (align & static_cast<int>(TextAlign::center)) p.x -= width / 2;
  else if (align & static_cast<int>(TextAlign::right)) p.x -= width;
  // Top is zero and has no bit to test, so it is the last case. With y 100, ascent 10 and descent
  // 4, the baseline lands at 96 for bottom, 103 for vcenter, 100 for baseline and 110 for top.
  if (align & static_cast<int>(TextAlign::bottom)) p.y -= descent;
  else if (align & static_cast<int>(TextAlign::vcenter)) p.y += (ascent - descent) / 2;
  else if (!(align & static_cast<int>(TextAlign::baseline))) p.y += ascent;
  return p;
}

std::shared_ptr<const CanvasStamp> BasicCanvas::MakeStamp(const std::function<void(Canvas&, Point)>&) { return nullptr; }

bool BasicCanvas::PlaceStamp(const std::shared_ptr<const CanvasStamp>&, Point) { return false; }

std::vector<std::shared_ptr<const CanvasStamp>> BasicCanvas::MakeStamps(
    const std::vector<std::function<void(Canvas&, Point)>>& draws) {
  std::vector<std::shared_ptr<const CanvasStamp>> stamps;
  stamps.reserve(draws.size());
  // A null stamp keeps its place, so that each result stays at its draw's index.
  for (const auto& draw : draws) stamps.push_back(MakeStamp(draw));
  return stamps;
}

bool BasicCanvas::DrawParts(int, const std::function<void(Canvas&, int)>&) { return false; }

void BasicCanvas::DrawLayers(int layers, const std::function<void(int)>& draw) {
  for (int layer = 0; layer < layers; ++layer) draw(layer);
}

void BasicCanvas::Lines(const std::vector<Point>& ends) {
  // An unpaired last point is skipped: five points give two segments.
  for (size_t i = 0; i + 1 < ends.size(); i += 2) {
    MoveTo(ends[i]);
    LineTo(ends[i + 1]);
  }
}

void BasicCanvas::Polylines(const std::vector<Point>& points, const std::vector<int>& counts) {
  // Counts 3 and 4 over five points draw only the first run.
  ForEachRun(points, counts, [this](const Point* run, int count) { Polyline(std::vector<Point>(run, run + count)); });
}

void BasicCanvas::Polygons(const std::vector<Point>& points, const std::vector<int>& counts) {
  ForEachRun(points, counts, [this](const Point* run, int count) { Polygon(std::vector<Point>(run, run + count)); });
}

void BasicCanvas::PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) {
  ForEachRun(points, counts, [this](const Point* run, int count) { PolyBezier(std::vector<Point>(run, run + count)); });
}

}  // namespace vorn
