#include "platform/CanvasRecord.h"

namespace vorn {

CanvasRecord::CanvasRecord(Canvas& through) : through_(through) {}

void CanvasRecord::Keep(Kind kind, int32_t value) { calls_.push_back({kind, value}); }

void CanvasRecord::Keep(Kind kind, const Point* points, size_t size, int32_t value) {
  Call call{kind, value, static_cast<uint32_t>(points_.size()), static_cast<uint32_t>(size)};
  points_.insert(points_.end(), points, points + size);
  calls_.push_back(call);
}

void CanvasRecord::KeepShapes(Kind kind, const std::vector<Point>& points, const std::vector<int>& counts) {
  Keep(kind, points.data(), points.size());
  calls_.back().firstCount = static_cast<uint32_t>(counts_.size());
  calls_.back().countSize = static_cast<uint32_t>(counts.size());
  counts_.insert(counts_.end(), counts.begin(), counts.end());
}

std::vector<Point> CanvasRecord::PointsOf(const Call& call) const {
  return {points_.begin() + call.first, points_.begin() + call.first + call.size};
}

Pen CanvasRecord::SelectPen(const Pen& pen) {
  Keep(Kind::pen, static_cast<int32_t>(pens_.size()));
  pens_.push_back(pen);
  return through_.SelectPen(pen);
}

Brush CanvasRecord::SelectBrush(const Brush& brush) {
  Keep(Kind::brush, static_cast<int32_t>(brushes_.size()));
  brushes_.push_back(brush);
  return through_.SelectBrush(brush);
}

Font CanvasRecord::SelectFont(const Font& font) {
  Keep(Kind::font, static_cast<int32_t>(fonts_.size()));
  fonts_.push_back(font);
  return through_.SelectFont(font);
}

RasterOp CanvasRecord::SetRasterOp(RasterOp op) {
  Keep(Kind::rop, static_cast<int32_t>(op));
  return through_.SetRasterOp(op);
}

Color CanvasRecord::SetTextColor(Color color) {
  Keep(Kind::textColor, static_cast<int32_t>(color));
  return through_.SetTextColor(color);
}

int CanvasRecord::SetTextAlign(int align) {
  Keep(Kind::textAlign, align);
  return through_.SetTextAlign(align);
}

void CanvasRecord::MoveTo(Point p) {
  Keep(Kind::moveTo, &p, 1);
  through_.MoveTo(p);
}

void CanvasRecord::LineTo(Point p) {
  Keep(Kind::lineTo, &p, 1);
  through_.LineTo(p);
}

void CanvasRecord::Polyline(const std::vector<Point>& points) {
  Keep(Kind::polyline, points.data(), points.size());
  through_.Polyline(points);
}

void CanvasRecord::Polygon(const std::vector<Point>& points) {
  Keep(Kind::polygon, points.data(), points.size());
  through_.Polygon(points);
}

void CanvasRecord::Rectangle(const Rect& r) {
  const Point corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  Keep(Kind::rectangle, corners, 2);
  through_.Rectangle(r);
}

void CanvasRecord::Ellipse(const Rect& r) {
  const Point corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  Keep(Kind::ellipse, corners, 2);
  through_.Ellipse(r);
}

void CanvasRecord::Arc(const Rect& r, Point start, Point end) {
  const Point points[4] = {{r.left, r.top}, {r.right, r.bottom}, start, end};
  Keep(Kind::arc, points, 4);
  through_.Arc(r, start, end);
}

void CanvasRecord::PolyBezier(const std::vector<Point>& points) {
  Keep(Kind::bezier, points.data(), points.size());
  through_.PolyBezier(points);
}

void CanvasRecord::TextOut(Point p, const std::string& utf8) {
  Keep(Kind::text, &p, 1, static_cast<int32_t>(texts_.size()));
  texts_.push_back(utf8);
  through_.TextOut(p, utf8);
}

int CanvasRecord::TextWidth(const std::string& utf8) { return through_.TextWidth(utf8); }

void CanvasRecord::SetClip(const Rect& r) {
  const Point corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  Keep(Kind::clip, corners, 2);
  through_.SetClip(r);
}

void CanvasRecord::ResetClip() {
  Keep(Kind::noClip);
  through_.ResetClip();
}

void CanvasRecord::Lines(const std::vector<Point>& ends) {
  Keep(Kind::lines, ends.data(), ends.size());
  through_.Lines(ends);
}

void CanvasRecord::Polylines(const std::vector<Point>& points, const std::vector<int>& counts) {
  KeepShapes(Kind::polylines, points, counts);
  through_.Polylines(points, counts);
}

void CanvasRecord::Polygons(const std::vector<Point>& points, const std::vector<int>& counts) {
  KeepShapes(Kind::polygons, points, counts);
  through_.Polygons(points, counts);
}

void CanvasRecord::PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) {
  KeepShapes(Kind::beziers, points, counts);
  through_.PolyBeziers(points, counts);
}

void CanvasRecord::Play(Canvas& canvas) const {
  for (const Call& call : calls_) {
    const Point* at = points_.data() + call.first;
    auto counts = [&] {
      return std::vector<int>(counts_.begin() + call.firstCount, counts_.begin() + call.firstCount + call.countSize);
    };
    switch (call.kind) {
      case Kind::pen: canvas.SelectPen(pens_[call.value]); break;
      case Kind::brush: canvas.SelectBrush(brushes_[call.value]); break;
      case Kind::font: canvas.SelectFont(fonts_[call.value]); break;
      case Kind::rop: canvas.SetRasterOp(static_cast<RasterOp>(call.value)); break;
      case Kind::textColor: canvas.SetTextColor(static_cast<Color>(call.value)); break;
      case Kind::textAlign: canvas.SetTextAlign(call.value); break;
      case Kind::moveTo: canvas.MoveTo(*at); break;
      case Kind::lineTo: canvas.LineTo(*at); break;
      case Kind::polyline: canvas.Polyline(PointsOf(call)); break;
      case Kind::polygon: canvas.Polygon(PointsOf(call)); break;
      case Kind::rectangle: canvas.Rectangle(RectOf(PointsOf(call))); break;
      case Kind::ellipse: canvas.Ellipse(RectOf(PointsOf(call))); break;
      case Kind::arc: canvas.Arc(RectOf(PointsOf(call)), at[2], at[3]); break;
      case Kind::bezier: canvas.PolyBezier(PointsOf(call)); break;
      case Kind::text: canvas.TextOut(*at, texts_[call.value]); break;
      case Kind::clip: canvas.SetClip(RectOf(PointsOf(call))); break;
      case Kind::noClip: canvas.ResetClip(); break;
      case Kind::lines: canvas.Lines(PointsOf(call)); break;
      case Kind::polylines: canvas.Polylines(PointsOf(call), counts()); break;
      case Kind::polygons: canvas.Polygons(PointsOf(call), counts()); break;
      case Kind::beziers: canvas.PolyBeziers(PointsOf(call), counts()); break;
    }
  }
}

}  // namespace vorn
