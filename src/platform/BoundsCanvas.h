#pragma once
// A canvas that paints nothing and keeps the box of every point drawn
// through it: where a glyph will paint, before it is painted.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Canvas.h"

namespace vorn {

// The box of the points a drawing draws through it; refused where it draws
// a text, asks for a width, clips or paints other than by copying, which
// no stamp holds.
class BoundsCanvas : public BasicCanvas {
 public:
  bool refused = false;
  Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};

  Pen SelectPen(const Pen& pen) override {
    m_nWidth = std::max(m_nWidth, pen.width);
    return std::exchange(m_pen, pen);
  }
  Brush SelectBrush(const Brush& brush) override { return std::exchange(m_brush, brush); }
  Font SelectFont(const Font& font) override { return std::exchange(m_font, font); }
  RasterOp SetRasterOp(RasterOp op) override {
    refused |= op != RasterOp::copyPen;
    return std::exchange(m_op, op);
  }
  Color SetTextColor(Color color) override { return std::exchange(m_text, color); }
  int SetTextAlign(int align) override { return std::exchange(m_align, align); }
  void MoveTo(Point p) override { Take(&p, 1); }
  void LineTo(Point p) override { Take(&p, 1); }
  void Polyline(const std::vector<Point>& points) override { Take(points.data(), points.size()); }
  void Polygon(const std::vector<Point>& points) override { Take(points.data(), points.size()); }
  void Rectangle(const Rect& r) override { TakeRect(r); }
  void Ellipse(const Rect& bounds) override { TakeRect(bounds); }
  void Arc(const Rect& bounds, Point, Point) override { TakeRect(bounds); }
  void PolyBezier(const std::vector<Point>& points) override { Take(points.data(), points.size()); }
  void TextOut(Point, const std::string&) override { refused = true; }
  int TextWidth(const std::string&) override {
    refused = true;
    return 0;
  }
  void SetClip(const Rect&) override { refused = true; }
  void ResetClip() override { refused = true; }

  // The box with room for the widest pen, right and bottom excluded; empty where nothing was drawn.
  Rect Padded() const {
    if (box.left > box.right) return {};
    const int pad = m_nWidth + 2;
    return {box.left - pad, box.top - pad, box.right + pad + 1, box.bottom + pad + 1};
  }

 private:
  void Take(const Point* points, size_t count) {
    for (const Point* p = points; p != points + count; ++p) {
      box.left = std::min(box.left, p->x), box.right = std::max(box.right, p->x);
      box.top = std::min(box.top, p->y), box.bottom = std::max(box.bottom, p->y);
    }
  }
  void TakeRect(const Rect& r) {
    const Point corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    Take(corners, 2);
  }

  Pen m_pen;
  Brush m_brush;
  Font m_font;
  RasterOp m_op = RasterOp::copyPen;
  Color m_text = 0;
  int m_align = 0;
  int m_nWidth = 1;
};

}  // namespace vorn
