/*
 * Turns drawing calls into lines of text appended to `calls`, in the order they arrive, and paints
 * nothing. Selecting a pen, brush, font, raster operation or text colour also stores the new value
 * and returns the previous one, so a caller putting the old value back adds a further entry.
 * Shapes and clips go through the two formatting helpers and leave the stored state alone.
 */
#include "platform/RecordingCanvas.h"

#include "platform/NumberText.h"

namespace vorn {
namespace {

// Each point brings its own leading space, so callers append the result directly to a word; an
// empty list leaves the word bare.
std::string Points(const std::vector<Point>& points) {
  std::string s;
  for (const Point& p : points) s += StrFormat(" (%d,%d)", p.x, p.y);
  return s;
}

std::string RectText(const Rect& r) { return StrFormat("(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom); }

}  // namespace

Pen RecordingCanvas::SelectPen(const Pen& pen) {
  calls.push_back(StrFormat("pen %d %d %06X", static_cast<int>(pen.style), pen.width, pen.color));
  Pen old = m_pen;
  m_pen = pen;
  return old;
}

Brush RecordingCanvas::SelectBrush(const Brush& brush) {
  calls.push_back(StrFormat("brush %d %06X", static_cast<int>(brush.style), brush.color));
  Brush old = m_brush;
  m_brush = brush;
  return old;
}

Font RecordingCanvas::SelectFont(const Font& font) {
  calls.push_back("font " + font.face + StrFormat(" %d", font.height));
  Font old = m_font;
  m_font = font;
  return old;
}

RasterOp RecordingCanvas::SetRasterOp(RasterOp op) {
  calls.push_back(StrFormat("rop %d", static_cast<int>(op)));
  RasterOp old = m_op;
  m_op = op;
  return old;
}

Color RecordingCanvas::SetTextColor(Color color) {
  calls.push_back(StrFormat("textcolor %06X", color));
  Color old = m_textColor;
  m_textColor = color;
  return old;
}

// Unlike the other setters, this adds no entry to `calls`.
int RecordingCanvas::SetTextAlign(int align) {
  int old = m_nAlign;
  m_nAlign = align;
  return old;
}

void RecordingCanvas::MoveTo(Point p) { calls.push_back(StrFormat("move (%d,%d)", p.x, p.y)); }
void RecordingCanvas::LineTo(Point p) { calls.push_back(StrFormat("line (%d,%d)", p.x, p.y)); }
void RecordingCanvas::Polyline(const std::vector<Point>& points) { calls.push_back("polyline" + Points(points)); }
void RecordingCanvas::Polygon(const std::vector<Point>& points) { calls.push_back("polygon" + Points(points)); }
void RecordingCanvas::Rectangle(const Rect& r) { calls.push_back("rectangle " + RectText(r)); }
void RecordingCanvas::Ellipse(const Rect& r) { calls.push_back("ellipse " + RectText(r)); }
void RecordingCanvas::Arc(const Rect& r, Point s, Point e) {
  calls.push_back("arc " + RectText(r) + Points({s, e}));
}
void RecordingCanvas::PolyBezier(const std::vector<Point>& points) { calls.push_back("bezier" + Points(points)); }
void RecordingCanvas::TextOut(Point p, const std::string& utf8) {
  // The text is joined on after formatting, so a percent sign in it stays literal.
  calls.push_back(StrFormat("text (%d,%d) ", p.x, p.y) + utf8);
}
int RecordingCanvas::TextWidth(const std::string& utf8) {
  // Counts bytes, not characters, at half the font height each: 5 bytes at height 12 give 30.
  // Heights below 2, negative ones included, count 1 per byte.
  return static_cast<int>(utf8.size()) * (m_font.height / 2 > 0 ? m_font.height / 2 : 1);
}
void RecordingCanvas::SetClip(const Rect& r) { calls.push_back("clip " + RectText(r)); }
void RecordingCanvas::ResetClip() { calls.push_back("clip none"); }

}  // namespace vorn
