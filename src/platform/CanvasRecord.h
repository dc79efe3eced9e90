#pragma once
// A canvas that draws on another and keeps every call, to play the same
// drawing on a third canvas later (an SVG written only when it is asked
// for). The kept calls need nothing of what was drawn from.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace vorn {

class CanvasRecord : public BasicCanvas {
 public:
  // Draws on `through` too, which also measures the texts; it is used only
  // while the drawing is made, not by Play.
  explicit CanvasRecord(Canvas& through);

  // Makes the kept calls on the canvas, in their order.
  void Play(Canvas& canvas) const;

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
  void Lines(const std::vector<Point>& ends) override;
  void Polylines(const std::vector<Point>& points, const std::vector<int>& counts) override;
  void Polygons(const std::vector<Point>& points, const std::vector<int>& counts) override;
  void PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) override;

 private:
  enum class Kind : uint8_t {
    pen, brush, font, rop, textColor, textAlign, moveTo, lineTo, polyline, polygon, rectangle, ellipse, arc,
    bezier, text, clip, noClip, lines, polylines, polygons, beziers
  };
  // One call: a value or an index into the kept objects, and a run of points (and of counts).
  struct Call {
    Kind kind;
    int32_t value = 0;
    uint32_t first = 0, size = 0;
    uint32_t firstCount = 0, countSize = 0;
  };
  void Keep(Kind kind, int32_t value = 0);
  void Keep(Kind kind, const Point* points, size_t size, int32_t value = 0);
  void KeepShapes(Kind kind, const std::vector<Point>& points, const std::vector<int>& counts);
  std::vector<Point> PointsOf(const Call& call) const;
  static Rect RectOf(const std::vector<Point>& corners) { return {corners[0].x, corners[0].y, corners[1].x, corners[1].y}; }

  Canvas& m_through;
  std::vector<Call> m_aCalls;
  std::vector<Point> m_aPoints;
  std::vector<int> m_aCounts;
  std::vector<Pen> m_aPens;
  std::vector<Brush> m_aBrushes;
  std::vector<Font> m_aFonts;
  std::vector<std::string> m_aTexts;
};

}  // namespace vorn
