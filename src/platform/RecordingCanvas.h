#pragma once
// A canvas that records every call as a line of text, for tests of drawing
// code: "pen style width colour", "brush style colour", "textcolor colour",
// "font face height", then the shapes and texts with their points.
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace vorn {

class RecordingCanvas : public BasicCanvas {
 public:
  std::vector<std::string> calls;

  Pen SelectPen(const Pen& pen) override;
  Brush SelectBrush(const Brush& brush) override;
  Font SelectFont(const Font& font) override;
  RasterOp SetRasterOp(RasterOp op) override;
  Color SetTextColor(Color color) override;
  int SetTextAlign(int align) override;
  void MoveTo(Point p) override;
  void LineTo(Point p) override;
  void Polyline(const std::vector<Point>& points) override;
  void Polygon(const std::vector<Point>& points) override;
  void Rectangle(const Rect& r) override;
  void Ellipse(const Rect& bounds) override;
  void Arc(const Rect& bounds, Point start, Point end) override;
  void PolyBezier(const std::vector<Point>& points) override;
  void TextOut(Point p, const std::string& utf8) override;
  int TextWidth(const std::string& utf8) override;
  void SetClip(const Rect& r) override;
  void ResetClip() override;

  const Pen& CurrentPen() const { return m_pen; }

 private:
  Pen m_pen;
  Brush m_brush;
  Font m_font;
  RasterOp m_op = RasterOp::copyPen;
  Color m_textColor = 0;
  int m_nAlign = 0;
};

}  // namespace vorn
