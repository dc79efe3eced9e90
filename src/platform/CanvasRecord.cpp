/*
 * Passes each call on to another canvas and, except for text measuring, notes it in a list that
 * Play walks later. A call is a small fixed record; its points, counts, pens, brushes, fonts and
 * texts lie in shared vectors that only grow, and the record refers to them by index or offset.
 * Each method must therefore store its data in the same layout that the matching case in Play
 * reads back.
 */
#include "platform/CanvasRecord.h"

namespace vorn {

CanvasRecord::CanvasRecord(Canvas& through) : m_through(through) {}

void CanvasRecord::Keep(Kind kind, int32_t value) { m_aCalls.push_back({kind, value}); }

void CanvasRecord::Keep(Kind kind, const Point* points, size_t size, int32_t value) {
  // The offset is taken before the points are appended, so it names the first of them: after a
  // polyline of 3 points, a MoveTo gets first 3 and size 1. Offsets stay good when the vector
  // grows and moves, where pointers would not. The source must not lie inside m_aPoints itself.
  Call call{kind, value, static_cast<uint32_t>(m_aPoints.size()), static_cast<uint32_t>(size)};
  m_aPoints.insert(m_aPoints.end(), points, points + size);
  m_aCalls.push_back(call);
}

void CanvasRecord::KeepShapes(Kind kind, const std::vector<Point>& points, const std::vector<int>& counts) {
  Keep(kind, points.data(), points.size());
  // Keep has just appended this call, so back() is the record to complete; nothing may be kept in
  // between.
  m_aCalls.back().firstCount = static_cast<uint32_t>(m_aCounts.size());
  m_aCalls.back().countSize = static_cast<uint32_t>(counts.size());
  m_aCounts.insert(m_aCounts.end(), counts.begin(), counts.end());
}

std::vector<Point> CanvasRecord::PointsOf(const Call& call) const {
  return {m_aPoints.begin() + call.first, m_aPoints.begin() + call.first + call.size};
}

Pen CanvasRecord::SelectPen(const Pen& pen) {
  // The size before the push is the index the pen is about to get, so these two lines must stay in
  // this order. Brushes, fonts and texts work the same way.
  Keep(Kind::pen, static_cast<int32_t>(m_aPens.size()));
  m_aPens.push_back(pen);
  return m_through.SelectPen(pen);
}

Brush CanvasRecord::SelectBrush(const Brush& brush) {
  Keep(Kind::brush, static_cast<int32_t>(m_aBrushes.size()));
  m_aBrushes.push_back(brush);
  return m_through.SelectBrush(brush);
}

Font CanvasRecord::SelectFont(const Font& font) {
  Keep(Kind::font, static_cast<int32_t>(m_aFonts.size()));
  m_aFonts.push_back(font);
  return m_through.SelectFont(font);
}

RasterOp CanvasRecord::SetRasterOp(RasterOp op) {
  Keep(Kind::rop, static_cast<int32_t>(op));
  return m_through.SetRasterOp(op);
}

Color CanvasRecord::SetTextColor(Color color) {
  Keep(Kind::textColor, static_cast<int32_t>(color));
  return m_through.SetTextColor(color);
}

int CanvasRecord::SetTextAlign(int align) {
  Keep(Kind::textAlign, align);
  return m_through.SetTextAlign(align);
}

void CanvasRecord::MoveTo(Point p) {
  Keep(Kind::moveTo, &p, 1);
  m_through.MoveTo(p);
}

void CanvasRecord::LineTo(Point p) {
  Keep(Kind::lineTo, &p, 1);
  m_through.LineTo(p);
}

void CanvasRecord::Polyline(const std::vector<Point>& points) {
  Keep(Kind::polyline, points.data(), points.size());
  m_through.Polyline(points);
}

void CanvasRecord::Polygon(const std::vector<Point>& points) {
  Keep(Kind::polygon, points.data(), points.size());
  m_through.Polygon(points);
}

void CanvasRecord::Rectangle(const Rect& r) {
  // Top left and then bottom right is the order RectOf expects when Play rebuilds the rectangle.
  const Point corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  Keep(Kind::rectangle, corners, 2);
  m_through.Rectangle(r);
}

void CanvasRecord::Ellipse(const Rect& r) {
  const Point corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  Keep(Kind::ellipse, corners, 2);
  m_through.Ellipse(r);
}

void CanvasRecord::Arc(const Rect& r, Point start, Point end) {
  // The corners come first because RectOf reads only points 0 and 1; Play takes the start and the
  // end from points 2 and 3.
  const Point points[4] = {{r.left, r.top}, {r.right, r.bottom}, start, end};
  Keep(Kind::arc, points, 4);
  m_through.Arc(r, start, end);
}

void CanvasRecord::PolyBezier(const std::vector<Point>& points) {
  Keep(Kind::bezier, points.data(), points.size());
  m_through.PolyBezier(points);
}

void CanvasRecord::TextOut(Point p, const std::string& utf8) {
  // A text uses both parts of a record: its position as a run of one point, and value as the index
  // of its string.
  Keep(Kind::text, &p, 1, static_cast<int32_t>(m_aTexts.size()));
  m_aTexts.push_back(utf8);
  m_through.TextOut(p, utf8);
}

// Measuring leaves no mark on the drawing, so it is not kept; the caller's layout already rests on
// the widths given here.
int CanvasRecord::TextWidth(const std::string& utf8) { return m_through.TextWidth(utf8); }

void CanvasRecord::SetClip(const Rect& r) {
  const Point corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  Keep(Kind::clip, corners, 2);
  m_through.SetClip(r);
}

void CanvasRecord::ResetClip() {
  Keep(Kind::noClip);
  m_through.ResetClip();
}

// A batch is kept as one call, so that Play hands over the same batch and not its single shapes.
void CanvasRecord::Lines(const std::vector<Point>& ends) {
  Keep(Kind::lines, ends.data(), ends.size());
  m_through.Lines(ends);
}

void CanvasRecord::Polylines(const std::vector<Point>& points, const std::vector<int>& counts) {
  KeepShapes(Kind::polylines, points, counts);
  m_through.Polylines(points, counts);
}

void CanvasRecord::Polygons(const std::vector<Point>& points, const std::vector<int>& counts) {
  KeepShapes(Kind::polygons, points, counts);
  m_through.Polygons(points, counts);
}

void CanvasRecord::PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) {
  KeepShapes(Kind::beziers, points, counts);
  m_through.PolyBeziers(points, counts);
}

// Only state set through this recorder is played, so whatever was selected on the other canvas
// beforehand has to be set on this one by the caller. The record is not changed and can be played
// again. The canvas must not be this recorder, whose Keep would grow m_aCalls under the loop.
void CanvasRecord::Play(Canvas& canvas) const {
  for (const Call& call : m_aCalls) {
    // Only the kinds that store points may read through this; for the others it is merely the
    // start of the shared points.
    const Point* at = m_aPoints.data() + call.first;
    // Run only by the three batch kinds, so the other calls don't build a vector of counts.
    auto counts = [&] {
      return std::vector<int>(m_aCounts.begin() + call.firstCount, m_aCounts.begin() + call.firstCount + call.countSize);
    };
    switch (call.kind) {
      case Kind::pen: canvas.SelectPen(m_aPens[call.value]); break;
      case Kind::brush: canvas.SelectBrush(m_aBrushes[call.value]); break;
      case Kind::font: canvas.SelectFont(m_aFonts[call.value]); break;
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
      case Kind::text: canvas.TextOut(*at, m_aTexts[call.value]); break;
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
