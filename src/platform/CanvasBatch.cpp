#include "platform/CanvasBatch.h"

#include <algorithm>

namespace vorn {

// Shapes of one colour, painted opaque and without blending, cover the same
// pixels in any order; so do text and shapes of one colour. Shapes of two
// colours keep their order: a call that cannot be gathered draws the
// gathered shapes first.

CanvasBatch::CanvasBatch(Canvas& target) : target_(target) {}

CanvasBatch::~CanvasBatch() { Flush(); }

void CanvasBatch::Shapes::Add(const std::vector<Point>& shape) {
  points.insert(points.end(), shape.begin(), shape.end());
  counts.push_back(static_cast<int>(shape.size()));
}

bool CanvasBatch::PenGathers() const {
  return pen_ && pen_->style == PenStyle::solid && op_ == RasterOp::copyPen;
}

bool CanvasBatch::BrushGathers() const {
  return PenGathers() && brush_ && (brush_->style == BrushStyle::none || brush_->color == pen_->color);
}

void CanvasBatch::SyncBrush(const Brush& brush) {
  if (targetBrush_ == brush) return;
  target_.SelectBrush(brush);
  targetBrush_ = brush;
}

void CanvasBatch::Flush() {
  if (!ends_.empty()) {
    target_.Lines(ends_);
    ends_.clear();
    targetAt_ = false;
  }
  if (!polylines_.counts.empty()) target_.Polylines(polylines_.points, polylines_.counts);
  if (!beziers_.counts.empty()) target_.PolyBeziers(beziers_.points, beziers_.counts);
  polylines_ = {};
  beziers_ = {};
  for (const auto& [brush, shapes] : polygons_) {
    SyncBrush(brush);
    target_.Polygons(shapes.points, shapes.counts);
  }
  polygons_.clear();
  if (brush_) SyncBrush(*brush_);
}

void CanvasBatch::Direct() { Flush(); }

Pen CanvasBatch::SelectPen(const Pen& pen) {
  if (pen_ && *pen_ == pen) return pen;
  Flush();
  const Pen old = target_.SelectPen(pen);
  pen_ = pen;
  return old;
}

Brush CanvasBatch::SelectBrush(const Brush& brush) {
  // Gathered shapes keep the brush they were drawn with.
  if (!brush_) {
    const Brush old = target_.SelectBrush(brush);
    brush_ = targetBrush_ = brush;
    return old;
  }
  const Brush old = *brush_;
  brush_ = brush;
  return old;
}

Font CanvasBatch::SelectFont(const Font& font) { return target_.SelectFont(font); }

RasterOp CanvasBatch::SetRasterOp(RasterOp op) {
  Direct();
  op_ = op;
  return target_.SetRasterOp(op);
}

Color CanvasBatch::SetTextColor(Color color) {
  textColor_ = color;
  return target_.SetTextColor(color);
}

int CanvasBatch::SetTextAlign(int align) { return target_.SetTextAlign(align); }

void CanvasBatch::MoveTo(Point p) {
  at_ = p;
  targetAt_ = false;
}

void CanvasBatch::LineTo(Point p) {
  if (PenGathers()) {
    ends_.push_back(at_);
    ends_.push_back(p);
  } else {
    Direct();
    if (!targetAt_) target_.MoveTo(at_);
    target_.LineTo(p);
    targetAt_ = true;
  }
  at_ = p;
}

void CanvasBatch::Polyline(const std::vector<Point>& points) {
  if (PenGathers()) return polylines_.Add(points);
  Direct();
  target_.Polyline(points);
}

void CanvasBatch::PolyBezier(const std::vector<Point>& points) {
  if (PenGathers()) return beziers_.Add(points);
  Direct();
  target_.PolyBezier(points);
}

void CanvasBatch::Polygon(const std::vector<Point>& points) {
  if (BrushGathers()) {
    // Few brushes take turns (an arrow's head, a hatched area): one group each.
    auto group = std::find_if(polygons_.begin(), polygons_.end(), [this](const auto& g) { return g.first == *brush_; });
    if (group == polygons_.end()) group = polygons_.insert(polygons_.end(), {*brush_, {}});
    return group->second.Add(points);
  }
  Direct();
  target_.Polygon(points);
}

void CanvasBatch::Rectangle(const Rect& r) {
  Direct();
  target_.Rectangle(r);
}

void CanvasBatch::Ellipse(const Rect& bounds) {
  Direct();
  target_.Ellipse(bounds);
}

void CanvasBatch::Arc(const Rect& bounds, Point start, Point end) {
  Direct();
  target_.Arc(bounds, start, end);
}

void CanvasBatch::TextOut(Point p, const std::string& utf8) {
  const bool oneColour = PenGathers() && textColor_ && *textColor_ == pen_->color;
  if (!oneColour) Direct();
  target_.TextOut(p, utf8);
}

int CanvasBatch::TextWidth(const std::string& utf8) { return target_.TextWidth(utf8); }

void CanvasBatch::SetClip(const Rect& r) {
  Direct();
  target_.SetClip(r);
}

void CanvasBatch::ResetClip() {
  Direct();
  target_.ResetClip();
}

}  // namespace vorn
