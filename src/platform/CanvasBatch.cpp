/*
 * Gathers lines, curves and polygons drawn in the pen's colour and hands them to the target in
 * batches. A drawing call either joins a gathered list, when pen, brush and raster operation allow
 * it, or goes through Direct, which empties the lists first so that the picture keeps its order.
 * Changes of pen, raster operation and clip flush too, because gathered shapes are drawn with
 * whatever state the target has at the flush. The caller's brush and the target's brush are
 * tracked apart and brought together by SyncBrush.
 */
#include "platform/CanvasBatch.h"

#include <algorithm>

namespace vorn {

// Shapes of one colour, painted opaque and without blending, cover the same
// pixels in any order; so do text and shapes of one colour. Shapes of two
// colours keep their order: a call that cannot be gathered draws the
// gathered shapes first.

CanvasBatch::CanvasBatch(Canvas& target) : m_target(target) {}

CanvasBatch::~CanvasBatch() { Flush(); }

// The counts keep the shapes apart in one run of points: a triangle and then a square give 7
// points and the counts 3 and 4.
void CanvasBatch::Shapes::Add(const std::vector<Point>& shape) {
  points.insert(points.end(), shape.begin(), shape.end());
  counts.push_back(static_cast<int>(shape.size()));
}

bool CanvasBatch::PenGathers() const {
  return m_pen && m_pen->style == PenStyle::solid && m_op == RasterOp::copyPen;
}

bool CanvasBatch::BrushGathers() const {
  return PenGathers() && m_brush && (m_brush->style == BrushStyle::none || m_brush->color == m_pen->color);
}

void CanvasBatch::SyncBrush(const Brush& brush) {
  if (m_targetBrush == brush) return;
  m_target.SelectBrush(brush);
  m_targetBrush = brush;
}

void CanvasBatch::Flush() {
  if (!m_aEnds.empty()) {
    m_target.Lines(m_aEnds);
    m_aEnds.clear();
    // The batch may leave the target's position elsewhere, so the next direct LineTo has to send a
    // MoveTo first.
    m_bTargetAt = false;
  }
  if (!m_polylines.counts.empty()) m_target.Polylines(m_polylines.points, m_polylines.counts);
  if (!m_beziers.counts.empty()) m_target.PolyBeziers(m_beziers.points, m_beziers.counts);
  m_polylines = {};
  m_beziers = {};
  for (const auto& [brush, shapes] : m_aPolygons) {
    SyncBrush(brush);
    m_target.Polygons(shapes.points, shapes.counts);
  }
  m_aPolygons.clear();
  // The groups above leave their own brush selected, and SelectBrush may have changed only
  // m_brush; a shape drawn directly after this needs the caller's brush.
  if (m_brush) SyncBrush(*m_brush);
}

void CanvasBatch::Direct() { Flush(); }

Pen CanvasBatch::SelectPen(const Pen& pen) {
  if (m_pen && *m_pen == pen) return pen;
  // This comes before the target's pen changes, since the gathered shapes carry no pen of their
  // own.
  Flush();
  const Pen old = m_target.SelectPen(pen);
  m_pen = pen;
  return old;
}

Brush CanvasBatch::SelectBrush(const Brush& brush) {
  // Gathered shapes keep the brush they were drawn with.
  if (!m_brush) {
    // The first brush goes to the target at once, to learn the old brush that must be returned. No
    // polygon can be waiting yet, as BrushGathers needs m_brush.
    const Brush old = m_target.SelectBrush(brush);
    m_brush = m_targetBrush = brush;
    return old;
  }
  const Brush old = *m_brush;
  m_brush = brush;
  return old;
}

Font CanvasBatch::SelectFont(const Font& font) { return m_target.SelectFont(font); }

RasterOp CanvasBatch::SetRasterOp(RasterOp op) {
  Direct();
  m_op = op;
  return m_target.SetRasterOp(op);
}

Color CanvasBatch::SetTextColor(Color color) {
  m_textColor = color;
  return m_target.SetTextColor(color);
}

int CanvasBatch::SetTextAlign(int align) { return m_target.SetTextAlign(align); }

void CanvasBatch::MoveTo(Point p) {
  m_at = p;
  m_bTargetAt = false;
}

void CanvasBatch::LineTo(Point p) {
  if (PenGathers()) {
    // Each line is stored as a pair of ends: from (0,0) to (5,0) and on to (5,5) gives four
    // points, with (5,0) twice.
    m_aEnds.push_back(m_at);
    m_aEnds.push_back(p);
  } else {
    Direct();
    if (!m_bTargetAt) m_target.MoveTo(m_at);
    m_target.LineTo(p);
    m_bTargetAt = true;
  }
  m_at = p;
}

void CanvasBatch::Polyline(const std::vector<Point>& points) {
  if (PenGathers()) return m_polylines.Add(points);
  Direct();
  m_target.Polyline(points);
}

void CanvasBatch::PolyBezier(const std::vector<Point>& points) {
  if (PenGathers()) return m_beziers.Add(points);
  Direct();
  m_target.PolyBezier(points);
}

void CanvasBatch::Polygon(const std::vector<Point>& points) {
  if (BrushGathers()) {
    // Few brushes take turns (an arrow's head, a hatched area): one group each.
    auto group = std::find_if(m_aPolygons.begin(), m_aPolygons.end(), [this](const auto& g) { return g.first == *m_brush; });
    if (group == m_aPolygons.end()) group = m_aPolygons.insert(m_aPolygons.end(), {*m_brush, {}});
    return group->second.Add(points);
  }
  Direct();
  m_target.Polygon(points);
}

void CanvasBatch::Rectangle(const Rect& r) {
  Direct();
  m_target.Rectangle(r);
}

void CanvasBatch::Ellipse(const Rect& bounds) {
  Direct();
  m_target.Ellipse(bounds);
}

void CanvasBatch::Arc(const Rect& bounds, Point start, Point end) {
  Direct();
  m_target.Arc(bounds, start, end);
}

void CanvasBatch::TextOut(Point p, const std::string& utf8) {
  // Until SetTextColor has been called the text's colour is unknown, and the text is treated as
  // another colour.
  const bool oneColour = PenGathers() && m_textColor && *m_textColor == m_pen->color;
  if (!oneColour) Direct();
  m_target.TextOut(p, utf8);
}

int CanvasBatch::TextWidth(const std::string& utf8) { return m_target.TextWidth(utf8); }

void CanvasBatch::SetClip(const Rect& r) {
  Direct();
  m_target.SetClip(r);
}

void CanvasBatch::ResetClip() {
  Direct();
  m_target.ResetClip();
}

}  // namespace vorn
